/*
 * Works out a high-contrast scheme from three sources: the desktop's theme name, the application
 * palette and the user's stored choice. DesktopScheme() asks the name first and falls back to
 * measuring the palette; ChosenScheme() then lays the user's choice over that result.
 * FollowDesktopTheme() works in the other direction and gives Qt a palette when the theme name
 * asks for a scheme that the current palette does not show.
 */
#include "app/ContrastSetting.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr const char* kKey = "View/High Contrast";

COLORREF ToColorref(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

// A colour near enough to pure white or pure black to be a high-contrast
// ground (#f9f9f9 and lighter, #101010 and darker).
bool Extreme(const QColor& c) {
    const double l = RelativeLuminance(ToColorref(c));
    return l >= 0.95 || l <= 0.005;
}

bool Legible(const QPalette& p, QPalette::ColorRole ink, QPalette::ColorRole ground) {
    return ContrastRatio(ToColorref(p.color(ink)), ToColorref(p.color(ground))) >= 7.0;
}

bool DarkWindows(const QPalette& p) {
    return RelativeLuminance(ToColorref(p.color(QPalette::Window))) < 0.18;
}

} // namespace

QString DesktopThemeName() {
    const QString env = qEnvironmentVariable("GTK_THEME");
    if (!env.isEmpty())
        return env;
    const QString file =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath("gtk-3.0/settings.ini");
    return QSettings(file, QSettings::IniFormat).value("Settings/gtk-theme-name").toString();
}

// "contrast" is tested first, so "Adwaita:dark" gives Normal although it says dark.
// "HighContrast:dark" gives LightOnDark and plain "HighContrast" gives DarkOnLight.
TapeScheme SchemeOfThemeName(const QString& name) {
    if (!name.contains("contrast", Qt::CaseInsensitive))
        return TapeScheme::Normal;
    return name.contains("inverse", Qt::CaseInsensitive) ||
                   name.contains("dark", Qt::CaseInsensitive)
               ? TapeScheme::LightOnDark
               : TapeScheme::DarkOnLight;
}

TapeScheme SchemeOfPalette(const QPalette& p) {
    // Legible text alone is no proof: black on an ordinary #efefef window already reaches a ratio
    // of about 18. The two grounds must therefore be extreme as well.
    const bool highContrast = Legible(p, QPalette::Text, QPalette::Base) &&
                              Legible(p, QPalette::WindowText, QPalette::Window) &&
                              Extreme(p.color(QPalette::Window)) &&
                              Extreme(p.color(QPalette::Base));
    if (!highContrast)
        return TapeScheme::Normal;
    return DarkWindows(p) ? TapeScheme::LightOnDark : TapeScheme::DarkOnLight;
}

TapeScheme DesktopScheme(const QPalette& palette, const QString& themeName) {
    const TapeScheme byName = SchemeOfThemeName(themeName);
    return byName != TapeScheme::Normal ? byName : SchemeOfPalette(palette);
}

TapeScheme ChosenScheme(TapeScheme desktop, std::optional<bool> choice, const QPalette& palette) {
    if (!choice)
        return desktop;
    if (!*choice)
        return TapeScheme::Normal;
    // When the desktop is in high contrast already, its own direction is kept, whatever the
    // palette's windows look like; their darkness decides only when the desktop has no such
    // scheme.
    if (desktop != TapeScheme::Normal)
        return desktop;
    return DarkWindows(palette) ? TapeScheme::LightOnDark : TapeScheme::DarkOnLight;
}

std::optional<bool> ReadHighContrast() {
    const QVariant value = QSettings().value(kKey);
    // A key that was never written is kept apart from a stored false: the first follows the
    // desktop, the second turns high contrast off.
    if (!value.isValid())
        return std::nullopt;
    return value.toBool();
}

void WriteHighContrast(bool on) {
    QSettings().setValue(kKey, on);
}

QPalette HighContrastPalette(TapeScheme s) {
    const bool dark = s == TapeScheme::LightOnDark;
    const QColor ink = dark ? Qt::white : Qt::black;
    const QColor ground = dark ? Qt::black : Qt::white;
    // The selection: the tape's band colours.
    const QColor mark = dark ? QColor(255, 255, 0) : QColor(0, 0, 128);
    QPalette p(ink, ground, ground, ink, ink, ink, ground, ground, ground);
    p.setColor(QPalette::Button, ground);
    p.setColor(QPalette::ButtonText, ink);
    p.setColor(QPalette::Midlight, ground);
    p.setColor(QPalette::Mid, ink);
    p.setColor(QPalette::Dark, ink);
    p.setColor(QPalette::Shadow, ink);
    p.setColor(QPalette::Highlight, mark);
    p.setColor(QPalette::HighlightedText, ground);
    p.setColor(QPalette::Link, mark);
    p.setColor(QPalette::ToolTipBase, ground);
    p.setColor(QPalette::ToolTipText, ink);
    p.setColor(QPalette::PlaceholderText, ink);
    // Disabled text a mid grey that still reads on the ground.
    const QColor off = dark ? QColor(160, 160, 160) : QColor(96, 96, 96);
    // Has to follow the setColor() calls above: those set a role for all colour groups, so a later
    // one would overwrite the disabled ButtonText.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, off);
    return p;
}

void FollowDesktopTheme() {
    const TapeScheme byName = SchemeOfThemeName(DesktopThemeName());
    // A high-contrast palette of the opposite direction is replaced too. Once set, the new palette
    // measures as byName, so a second call changes nothing.
    if (byName != TapeScheme::Normal && SchemeOfPalette(QApplication::palette()) != byName)
        QApplication::setPalette(HighContrastPalette(byName));
}
