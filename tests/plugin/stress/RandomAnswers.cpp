/*
 * Plays the account services by turning draws from the run's shared StressRandom into answers for
 * FakeTrovaServices. The services' call log, read on from `callsSeen`, fills the list of pending
 * requests; answerPending takes one from a random place in it, while answerUnasked makes up an
 * answer without touching it. Both end in deliver, which picks the way of delivery, notes the
 * answer and hands it over; answerStatusQueries goes past both the list and that choice. Every
 * draw moves the same random sequence on, so adding, dropping or reordering one changes what a
 * seed replays.
 */
#include "RandomAnswers.h"

#include "StressRandom.h"

#include <climits>
#include <string>

namespace KeshTest {
namespace {

const QVector<int> oddValues{-1, 14, 255, INT_MAX, INT_MIN};
const QVector<int> oddServiceTypes{0, 7, -1, INT_MAX};

const QVector<std::string>& texts()
{
    static const QVector<std::string> values{
        std::string(),
        "Registered to another account on 3 March 2026.",
        "<b>bold</b> <a href=\"support\">support</a> <a href=\"learn_more\">more</a> %1 &amp; <i>",
        "line one\nline two\t\xe2\x80\xae reversed",
        [] {
            // 250 times 13 characters make 3250, with spaces where a label can wrap; the 600 x's
            // below offer no such place.
            std::string words;
            for (int i = 0; i < 250; ++i) {
                words += "registration ";
            }
            return words;
        }(),
        std::string(600, 'x'),
    };
    return values;
}

const QVector<std::string> emails{"", "ana@example.com", "<i>ana</i>@example.com", std::string(200, 'a')};

QString serviceName(Services::TrovaServiceType type)
{
    static const QStringList names{"login",           "logout",           "getEmail", "queryDeviceStatus",
                                   "registerDesktop", "deregisterDesktop"};
    // The names stand in the order of the type's values, counted from 1: 1 gives "login" and 6
    // "deregisterDesktop", while 0, 7 and -1 fall outside the list and read like "type 7".
    const int index = int(type) - 1;
    return index >= 0 && index < names.size() ? names.at(index) : QStringLiteral("type %1").arg(int(type));
}

QString describe(const ServiceAnswer& answer)
{
    switch (answer.kind) {
    case ServiceAnswer::LoginComplete:
        return QStringLiteral("loginComplete");
    case ServiceAnswer::RegisterDesktopComplete:
        return QStringLiteral("registerDesktopComplete");
    case ServiceAnswer::DeregisterDesktopComplete:
        return QStringLiteral("deregisterDesktopComplete");
    case ServiceAnswer::DeviceStatus:
        return QStringLiteral("status(\"%1\", %2)")
            .arg(QString::fromStdString(answer.email).left(20),
                 QLatin1String(answer.registered ? "registered" : "not registered"));
    default:
        // Only the text's length goes in. Each chained arg() fills the lowest marker left, so a
        // text that itself holds "%1" would catch the code meant for "%4".
        return QStringLiteral("failure(%1, error %2, text of %3 characters, code %4)")
            .arg(serviceName(answer.serviceType))
            .arg(int(answer.error))
            .arg(answer.text.size())
            .arg(answer.code);
    }
}

} // namespace

RandomAnswers::RandomAnswers(FakeTrovaServices* services, StressRandom& random, Note note)
    : services(services)
    , random(random)
    , note(std::move(note))
{}

bool RandomAnswers::anyPending()
{
    // Reads the log first, so that a request made since the last turn counts too; this is why the
    // method is not const.
    takeNewCalls();
    return !pending.isEmpty();
}

void RandomAnswers::answerPending()
{
    takeNewCalls();
    // Call this only after anyPending() returned true: with an empty list, below(0) would take a
    // remainder by zero. The request leaves the list before its answer goes out, so a turn that
    // runs inside the delivery cannot pick it again.
    const Services::TrovaServiceType request = pending.takeAt(random.below(pending.size()));
    deliver(answerTo(request));
}

void RandomAnswers::answerUnasked()
{
    // A pending request of the same kind stays in the list, so it can still get its own answer
    // later.
    deliver(anyAnswer());
}

void RandomAnswers::answerStatusQueries(int count)
{
    services->setDelivery(Delivery::InsideCall);
    for (int i = 0; i < count; ++i) {
        // A status and a failure of the status query each settle one query, so `count` rounds
        // settle `count` of them. The list of pending requests is not updated here.
        const ServiceAnswer answer = random.percent(75) ? status() : failureOf(Services::QueryDeviceStatus);
        note(QStringLiteral("closing answer: %1").arg(describe(answer)));
        services->deliver(answer);
    }
}

void RandomAnswers::takeNewCalls()
{
    static const QVector<QPair<QString, Services::TrovaServiceType>> requests{
        {QStringLiteral("login("), Services::Login},
        {QStringLiteral("registerDesktop("), Services::RegisterDesktop},
        {QStringLiteral("deregisterDesktop"), Services::DeregisterDesktop},
        {QStringLiteral("queryDeviceStatus"), Services::QueryDeviceStatus},
    };
    const QStringList calls = services->calls();
    // `callsSeen` outlives the call, so each log entry is read once, which needs a log that only
    // grows. An entry that matches no prefix is passed over and leaves nothing pending.
    for (; callsSeen < calls.size(); ++callsSeen) {
        for (const auto& request : requests) {
            if (calls.at(callsSeen).startsWith(request.first)) {
                pending.append(request.second);
            }
        }
    }
}

ServiceAnswer RandomAnswers::answerTo(Services::TrovaServiceType request)
{
    switch (request) {
    case Services::Login:
        return random.percent(55) ? ServiceAnswer::loginComplete() : failureOf(request);
    case Services::RegisterDesktop:
        return random.percent(35) ? ServiceAnswer::registerDesktopComplete() : failureOf(request);
    case Services::DeregisterDesktop:
        return random.percent(50) ? ServiceAnswer::deregisterDesktopComplete() : failureOf(request);
    default:
        return random.percent(75) ? status() : failureOf(request);
    }
}

ServiceAnswer RandomAnswers::anyAnswer()
{
    switch (random.below(5)) {
    case 0:
        return ServiceAnswer::loginComplete();
    case 1:
        return ServiceAnswer::registerDesktopComplete();
    case 2:
        return ServiceAnswer::deregisterDesktopComplete();
    case 3:
        return status();
    default:
        // 1 + below(6) covers the six types serviceName can name, 1 to 6; the other 15 in 100
        // draws take a value outside them.
        return failureOf(random.percent(85) ? 1 + random.below(6) : random.pick(oddServiceTypes));
    }
}

ServiceAnswer RandomAnswers::failureOf(int serviceType)
{
    // The errors that open the flip and limit dialogs or end the flow come more often for a registration.
    const bool registerEnding = serviceType == Services::RegisterDesktop && random.percent(50);
    // The first branch gives 9 to 12, the second 0 to 13, the third a value outside that range. A
    // registration's failure thus gets 9 to 12 in about 62 of 100 cases (50 from the first branch,
    // 50 * 0.85 * 4/14 from the second), that of another service in about 24.
    const int error = registerEnding       ? 9 + random.below(4)
                      : random.percent(85) ? random.below(14)
                                           : random.pick(oddValues);
    const int code = random.percent(80) ? 0 : random.pick(oddValues);
    return ServiceAnswer::failure(static_cast<Services::TrovaServiceType>(serviceType), error,
                                  random.pick(texts()), code);
}

ServiceAnswer RandomAnswers::status()
{
    // One draw per statement: the order in which arguments are evaluated differs between compilers.
    const std::string email = random.pick(emails);
    return ServiceAnswer::deviceStatus(email, random.percent(50));
}

void RandomAnswers::deliver(const ServiceAnswer& answer)
{
    // Repeated entries set the weights: two in five answers arrive at once, two in five queued and
    // one in five from a thread.
    static const QVector<QPair<Delivery, QString>> deliveries{
        {Delivery::InsideCall, QStringLiteral("at once")},
        {Delivery::InsideCall, QStringLiteral("at once")},
        {Delivery::Queued, QStringLiteral("queued")},
        {Delivery::Queued, QStringLiteral("queued")},
        {Delivery::FromThread, QStringLiteral("from a thread")},
    };
    const auto& delivery = random.pick(deliveries);
    const int times = random.percent(8) ? 2 : 1;
    note(QStringLiteral("answer %1, %2%3")
             .arg(describe(answer), delivery.second, QLatin1String(times == 2 ? ", twice" : "")));
    services->setDelivery(delivery.first);
    for (int i = 0; i < times; ++i) {
        services->deliver(answer);
    }
}

} // namespace KeshTest
