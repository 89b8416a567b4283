/*
 * Checks the text, copying and comparison of StandardString, and how much memory its copies
 * request. To see the requests, the program replaces the global operator new and delete;
 * allocationsOf() switches recording on around a piece of work and returns the sizes asked for.
 * Recording stays off otherwise, so allocations by the test library do not mix in.
 */
#include "framework/StandardAllocator.h"
#include "framework/StandardString.h"

#include <QTest>

#include <cstdlib>
#include <new>
#include <vector>

// Records the sizes of the allocations made while recording is on, so that the string's use of its
// allocator can be seen.
namespace {
bool recording = false;
std::vector<std::size_t> recordedSizes;
} // namespace

void* operator new(std::size_t size)
{
    if (recording) {
        // Growing the vector calls this operator again. With recording left on, that inner call
        // would record itself and recurse, so it is paused around the push.
        recording = false;
        recordedSizes.push_back(size);
        recording = true;
    }
    // malloc may return null for a size of 0, which would look like a failure here, so at least
    // one byte is requested.
    if (void* block = std::malloc(size ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

// The sized form must be replaced too, as the compiler may choose either, and memory from malloc
// has to go back through free.
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

// Takes a plain function pointer, so the work must be a lambda without captures; this is why the
// tests keep the objects it uses static.
std::vector<std::size_t> allocationsOf(void (*work)())
{
    recordedSizes.clear();
    recording = true;
    work();
    recording = false;
    return recordedSizes;
}

} // namespace

class tst_StandardString : public QObject
{
    Q_OBJECT

private slots:
    void allocatorIsOneProcessWideInstance();
    void nullAndEmptyAreTheSameText();
    void builtFromTextCopiesItWithTerminator();
    void copyAllocatesLengthPlusOne();
    void copyOfNullAllocatesNothing();
    void assignmentKeepsBothSidesIndependent();
    void equality_data();
    void equality();
};

void tst_StandardString::allocatorIsOneProcessWideInstance()
{
    QCOMPARE(Ulvo::StandardAllocator<char>::instance(), Ulvo::StandardAllocator<char>::instance());
}

void tst_StandardString::nullAndEmptyAreTheSameText()
{
    const Ulvo::StandardString fromNull(nullptr);
    const Ulvo::StandardString byDefault;
    QVERIFY(fromNull.isNull());
    QCOMPARE(fromNull.size(), 0);
    QCOMPARE(fromNull.c_str(), "");
    QVERIFY(fromNull == byDefault);
    QVERIFY(fromNull == Ulvo::StandardString(""));
}

void tst_StandardString::builtFromTextCopiesItWithTerminator()
{
    char source[] = "com.orbel";
    const Ulvo::StandardString text(source);
    // Changing the source afterwards shows that the string holds its own copy.
    source[0] = 'X';
    QCOMPARE(text.size(), 9);
    QCOMPARE(text.c_str(), "com.orbel");
    QCOMPARE(text.c_str()[9], '\0');
}

void tst_StandardString::copyAllocatesLengthPlusOne()
{
    static const Ulvo::StandardString original("com.orbel.playerX.pluginInterface.Menu");
    static const Ulvo::StandardString* copy = nullptr;
    const auto sizes = allocationsOf([] { copy = new Ulvo::StandardString(original); });
    QCOMPARE(sizes.size(), std::size_t(2)); // the string object itself, then its text
    // The id has 38 characters, so the text takes 39 bytes with its terminator.
    QCOMPARE(sizes.back(), std::size_t(original.size() + 1));
    QVERIFY(copy->c_str() != original.c_str());
    QVERIFY(*copy == original);
    QCOMPARE(copy->c_str()[copy->size()], '\0');
    delete copy;
}

void tst_StandardString::copyOfNullAllocatesNothing()
{
    static const Ulvo::StandardString original;
    // The copy itself lives on the stack, so any recorded size would come from its text.
    const auto sizes = allocationsOf([] { const Ulvo::StandardString copy(original); });
    QVERIFY(sizes.empty());
}

void tst_StandardString::assignmentKeepsBothSidesIndependent()
{
    Ulvo::StandardString target("first");
    {
        const Ulvo::StandardString source("second, longer");
        target = source;
        QVERIFY(target.c_str() != source.c_str());
    }
    QCOMPARE(target.c_str(), "second, longer");
    // Through a reference, as self-assignment happens in real code.
    const Ulvo::StandardString& itself = target;
    // An assignment that released the old text before copying would lose it here, as both sides
    // are the same object.
    target = itself;
    QCOMPARE(target.c_str(), "second, longer");
    target = Ulvo::StandardString();
    QVERIFY(target.isNull());
}

void tst_StandardString::equality_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<bool>("equal");

    const QByteArray id("com.orbel.playerX.pluginInterface.Menu");
    QTest::newRow("same text") << id << id << true;
    QTest::newRow("other case") << id << id.toLower() << false;
    QTest::newRow("longer") << id << id + "s" << false;
    QTest::newRow("shorter") << id << id.left(id.size() - 1) << false;
    QTest::newRow("both empty") << QByteArray("") << QByteArray("") << true;
    QTest::newRow("empty and text") << QByteArray("") << id << false;
}

void tst_StandardString::equality()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(bool, equal);
    const Ulvo::StandardString leftString(left.constData());
    const Ulvo::StandardString rightString(right.constData());
    QCOMPARE(leftString == rightString, equal);
    // Compared both ways round, so a result that depends on which side is longer shows up.
    QCOMPARE(rightString == leftString, equal);
    QCOMPARE(leftString != rightString, !equal);
}

QTEST_APPLESS_MAIN(tst_StandardString)
#include "tst_StandardString.moc"
