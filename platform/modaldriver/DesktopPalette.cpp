/*
 * Turns a scheme name into a palette and can install it on the application. Three names lead to
 * fixed colour tables, which paletteOf() expands into full palettes; "light" and unknown names
 * both end at the style's own palette. Because of that, useDesktopPalette() checks the name
 * against the list first. A new scheme needs an entry in that list as well as a branch in
 * desktopPalette().
 */
#include "DesktopPalette.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace ModalDriver {
namespace {

// The tables below fill these fields by position, so their order must match.
struct Scheme
{
    QColor window;
    QColor text;
    QColor base;
    QColor button;
    QColor frameLight;
    QColor frameDark;
    QColor link;
    QColor highlight;
    QColor highlightedText;
    QColor disabledText;
};

QPalette paletteOf(const Scheme& scheme)
{
    // The argument order is window text, button, light, dark, mid, text, bright text, base,
    // window. One frame colour thus serves as both dark and mid.
    QPalette palette(scheme.text, scheme.button, scheme.frameLight, scheme.frameDark, scheme.frameDark,
                     scheme.text, scheme.text, scheme.base, scheme.window);
    palette.setColor(QPalette::Link, scheme.link);
    palette.setColor(QPalette::LinkVisited, scheme.link);
    palette.setColor(QPalette::Highlight, scheme.highlight);
    palette.setColor(QPalette::HighlightedText, scheme.highlightedText);
    // The constructor gives the disabled group the same colours as the active one, so without this
    // step disabled text would look enabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, scheme.disabledText);
    }
    return palette;
}

// qt5ct's and qt6ct's "darker.conf".
const Scheme Dark{"#222020", "#ffffff", "#3d3d3d", "#424245", "#979797",
                  "#302f2e", "#0986d3", "#12608a", "#f9f9f9", "#808080"};
const Scheme BlackOnWhite{"#ffffff", "#000000", "#ffffff", "#ffffff", "#ffffff",
                          "#000000", "#00009f", "#37006e", "#ffffff", "#600000"};
const Scheme WhiteOnBlack{"#000000", "#ffffff", "#000000", "#000000", "#ffffff",
                          "#ffffff", "#ffff00", "#1aebff", "#000000", "#3ff23f"};

} // namespace

QStringList desktopPaletteNames()
{
    return {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("black-on-white"),
            QStringLiteral("white-on-black")};
}

QPalette desktopPalette(const QString& name)
{
    if (name == QLatin1String("dark")) {
        return paletteOf(Dark);
    }
    if (name == QLatin1String("black-on-white")) {
        return paletteOf(BlackOnWhite);
    }
    if (name == QLatin1String("white-on-black")) {
        return paletteOf(WhiteOnBlack);
    }
    return QApplication::style()->standardPalette();
}

bool useDesktopPalette(const QString& name)
{
    if (!desktopPaletteNames().contains(name)) {
        return false;
    }
    QApplication::setPalette(desktopPalette(name));
    return true;
}

} // namespace ModalDriver
