// The tape's high-contrast palette: which desktops ask for one (a table of
// palettes and of GTK theme names), the user's choice from View > High
// Contrast and its memory, and the tape following the desktop's palette
// while the program runs.
#include "support/ShellTestSupport.h"

#include "app/ContrastSetting.h"
#include "support/PictureContrast.h"
#include "support/TapeTestSupport.h"
#include "support/TestTables.h"
#include "ui/dialogs/VorlenButton.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace shell_test;

namespace {

// Turns a scheme into text, so that a failed comparison shows a name instead of a number. Without
// a default branch, compilers can warn when a new scheme is not handled here.
const char* Name(TapeScheme s) {
    switch (s) {
    case TapeScheme::Normal:
        return "Normal";
    case TapeScheme::DarkOnLight:
        return "DarkOnLight";
    case TapeScheme::LightOnDark:
        return "LightOnDark";
    }
    return "?";
}

// A palette of a window, its text, a base and its text.
QPalette Palette(QColor window, QColor windowText, QColor base, QColor text) {
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, windowText);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    return p;
}

struct PaletteCase {
    friend void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    QPalette palette;
    TapeScheme scheme;
};

class DesktopPalette : public ::testing::TestWithParam<PaletteCase> {};

// One side is made a std::string on purpose: comparing two plain character pointers with EXPECT_EQ
// would compare addresses, not text.
TEST_P(DesktopPalette, IsHighContrastByTheRule) {
    EXPECT_EQ(Name(SchemeOfPalette(GetParam().palette)), std::string(Name(GetParam().scheme)));
    EXPECT_EQ(Name(DesktopScheme(GetParam().palette, "Adwaita")),
              std::string(Name(GetParam().scheme)))
        << "a theme name that asks for nothing leaves the palette's word";
}

// Qt's own palette, the one of this run's platform.
TEST(DesktopPaletteOfQt, IsNoHighContrastOne) {
    EXPECT_EQ(SchemeOfPalette(QApplication::palette()), TapeScheme::Normal);
}

const QColor kBlackC(0, 0, 0), kWhiteC(255, 255, 255), kYellowC(255, 255, 0);
// Being dark is not enough: FusionDark has white text on greys of 53 and 42 and stays Normal. Nor
// is a white ground, as GreyTextOnWhite shows with its text of 130. WhiteWindowGreyBase has black
// on white in the window but a base of 220, so the base counts as well. YellowOnBlack shows that
// the light text need not be white.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopPalette,
    ::testing::Values(
        PaletteCase{"FusionLight", Palette(QColor(239, 239, 239), kBlackC, kWhiteC, kBlackC),
                    TapeScheme::Normal},
        PaletteCase{"FusionDark", Palette(QColor(53, 53, 53), kWhiteC, QColor(42, 42, 42), kWhiteC),
                    TapeScheme::Normal},
        PaletteCase{"BlackOnWhite", Palette(kWhiteC, kBlackC, kWhiteC, kBlackC),
                    TapeScheme::DarkOnLight},
        PaletteCase{"WhiteOnBlack", Palette(kBlackC, kWhiteC, kBlackC, kWhiteC),
                    TapeScheme::LightOnDark},
        PaletteCase{"YellowOnBlack", Palette(kBlackC, kYellowC, kBlackC, kYellowC),
                    TapeScheme::LightOnDark},
        PaletteCase{"GreyTextOnWhite",
                    Palette(kWhiteC, QColor(130, 130, 130), kWhiteC, QColor(130, 130, 130)),
                    TapeScheme::Normal},
        PaletteCase{"WhiteWindowGreyBase",
                    Palette(kWhiteC, kBlackC, QColor(220, 220, 220), kBlackC), TapeScheme::Normal},
        PaletteCase{"OwnDarkOnLight", HighContrastPalette(TapeScheme::DarkOnLight),
                    TapeScheme::DarkOnLight},
        PaletteCase{"OwnLightOnDark", HighContrastPalette(TapeScheme::LightOnDark),
                    TapeScheme::LightOnDark}),
    test_support::ByName{});

struct ThemeCase {
    friend void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    QString theme;
    TapeScheme scheme;
};

class ThemeName : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ThemeName, AsksForItsScheme) {
    EXPECT_EQ(Name(SchemeOfThemeName(GetParam().theme)), std::string(Name(GetParam().scheme)));
    // The name wins over Qt's normal palette.
    EXPECT_EQ(Name(DesktopScheme(QPalette(), GetParam().theme)),
              std::string(Name(GetParam().scheme)));
}

// Upper and lower case make no difference. A dark variant alone, as in Adwaita:dark, asks for
// nothing; the name has to speak of contrast. With that, "Inverse", ":dark" or "-Dark" turns the
// scheme from DarkOnLight to LightOnDark.
INSTANTIATE_TEST_SUITE_P(
    Table, ThemeName,
    ::testing::Values(
        ThemeCase{"None", "", TapeScheme::Normal},
        ThemeCase{"Adwaita", "Adwaita", TapeScheme::Normal},
        ThemeCase{"AdwaitaDark", "Adwaita:dark", TapeScheme::Normal},
        ThemeCase{"AdwaitaDarkTheme", "Adwaita-dark", TapeScheme::Normal},
        ThemeCase{"HighContrast", "HighContrast", TapeScheme::DarkOnLight},
        ThemeCase{"LowerCase", "highcontrast", TapeScheme::DarkOnLight},
        ThemeCase{"HighContrastInverse", "HighContrastInverse", TapeScheme::LightOnDark},
        ThemeCase{"HighContrastDarkVariant", "HighContrast:dark", TapeScheme::LightOnDark},
        ThemeCase{"ContrastDark", "Contrast-Dark", TapeScheme::LightOnDark}),
    test_support::ByName{});

// The user's choice over the desktop's scheme.
struct ChoiceCase {
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    TapeScheme desktop;
    // Three states: empty when the user has never chosen, otherwise on or off.
    std::optional<bool> choice;
    // Picks the palette handed to ChosenScheme, which settles the kind of contrast when the
    // desktop itself asks for none.
    bool darkWindows;
    TapeScheme scheme;
};

class UserChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(UserChoice, DecidesOverTheDesktop) {
    const ChoiceCase& c = GetParam();
    const QPalette windows = c.darkWindows
                                 ? Palette(QColor(53, 53, 53), kWhiteC, QColor(42, 42, 42), kWhiteC)
                                 : QPalette();
    EXPECT_EQ(Name(ChosenScheme(c.desktop, c.choice, windows)), std::string(Name(c.scheme)));
}

// Without a choice the desktop's scheme passes through, and off gives Normal even on a
// high-contrast desktop. On keeps the desktop's kind if it has one, LightOnDark in the table. On a
// Normal desktop it goes by the windows: light ones give DarkOnLight, dark ones LightOnDark.
INSTANTIATE_TEST_SUITE_P(
    Table, UserChoice,
    ::testing::Values(
        ChoiceCase{"NoChoiceNormalDesktop", TapeScheme::Normal, std::nullopt, false,
                   TapeScheme::Normal},
        ChoiceCase{"NoChoiceFollowsTheDesktop", TapeScheme::LightOnDark, std::nullopt, false,
                   TapeScheme::LightOnDark},
        ChoiceCase{"OffOverAHighContrastDesktop", TapeScheme::DarkOnLight, false, false,
                   TapeScheme::Normal},
        ChoiceCase{"OnTakesTheDesktopsKind", TapeScheme::LightOnDark, true, false,
                   TapeScheme::LightOnDark},
        ChoiceCase{"OnWithLightWindows", TapeScheme::Normal, true, false, TapeScheme::DarkOnLight},
        ChoiceCase{"OnWithDarkWindows", TapeScheme::Normal, true, true, TapeScheme::LightOnDark}),
    test_support::ByName{});

// Sets an environment variable for the test's length.
class EnvironmentVariable {
public:
    // The old state is read in the initializer list, before the body overwrites it.
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentVariable() {
        // qgetenv gives an empty value both for an unset variable and for an empty one, so m_had
        // is needed to restore the right one of the two.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// The GTK settings file in the test run's configuration folder.
QString GtkSettingsFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("gtk-3.0/settings.ini");
}

TEST(DesktopThemeName, ComesFromGtkThemeElseFromGtksSettings) {
    // Here for its destructor, which puts back the value from before the test. Its constructor
    // leaves the variable set but empty, so the next line unsets it altogether.
    const EnvironmentVariable none("GTK_THEME", "");
    qunsetenv("GTK_THEME");
    // A settings file left by an earlier run would answer in place of the expected empty name.
    QFile::remove(GtkSettingsFile());
    EXPECT_EQ(DesktopThemeName(), "");

    ASSERT_TRUE(QDir().mkpath(QFileInfo(GtkSettingsFile()).path()));
    {
        // The inner block closes the file, so that its text is on disk before DesktopThemeName
        // reads it.
        QFile file(GtkSettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\ngtk-theme-name=HighContrastInverse\ngtk-font-name=Cantarell 11\n");
    }
    EXPECT_EQ(DesktopThemeName(), "HighContrastInverse");

    // Set while the settings file still names another theme, so the result shows which of the two
    // sources comes first.
    qputenv("GTK_THEME", "Adwaita:dark");
    EXPECT_EQ(DesktopThemeName(), "Adwaita:dark") << "the environment wins";
    // Removed so that later tests do not find a high-contrast theme in the settings.
    QFile::remove(GtkSettingsFile());
}

// -- In the main window

// Puts Qt's palette back and the tape's scheme to the normal one.
class HighContrastFixture : public FrameFixture {
protected:
    void SetUp() override {
        // Saved before the main window is built, so that it is the palette from before the test.
        m_palette = QApplication::palette();
        FrameFixture::SetUp();
    }
    void TearDown() override {
        // The fixture's own teardown comes first, then the state that outlives a window: the
        // application's palette, the stored choice and the active scheme. Left as they are, they
        // would carry over into the next test.
        FrameFixture::TearDown();
        QApplication::setPalette(m_palette);
        QSettings().remove("View/High Contrast");
        SetActiveTapeScheme(TapeScheme::Normal);
    }
    void Restart() {
        // The old window is destroyed before the new one is built, so the two never exist
        // together, as in two runs of the program. The document is kept.
        frame.reset();
        frame = std::make_unique<CMainFrame>(doc);
        frame->GetView()->OnInitialUpdate();
    }
    bool Checked() const { return frame->ActionFor(ID_HIGH_CONTRAST)->isChecked(); }

private:
    QPalette m_palette;
};

class HighContrastItem : public HighContrastFixture,
                         public ::testing::WithParamInterface<ToggleCase> {
protected:
    // The base class has already built a window without the stored choice, so the choice is
    // written and the window then built again to read it. A case with an empty `stored` writes
    // nothing.
    void SetUp() override {
        HighContrastFixture::SetUp();
        if (GetParam().stored)
            WriteHighContrast(*GetParam().stored);
        Restart();
    }
};

TEST_P(HighContrastItem, DrawsTheTapeAndTheNextRunReadsIt) {
    const ToggleCase& c = GetParam();
    QAction* item = frame->ActionFor(ID_HIGH_CONTRAST);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->isChecked(), c.stored.value_or(false)) << "as the last run left it";
    // Each trigger is a click on the menu item. Two clicks from no setting end at off, which is
    // then a remembered choice and no longer the absence of one.
    for (int i = 0; i < c.toggles; ++i)
        item->trigger();
    EXPECT_EQ(item->isChecked(), c.on);
    // Qt's own palette has light windows: dark text on light.
    EXPECT_EQ(Name(ActiveTapeScheme()),
              std::string(Name(c.on ? TapeScheme::DarkOnLight : TapeScheme::Normal)));
    // Checked only after a click, because that is what records a choice.
    if (c.toggles > 0) {
        EXPECT_EQ(ReadHighContrast(), std::optional<bool>(c.on));
    }

    // Puts the scheme back by hand, so that a high-contrast one after the restart can only come
    // from the remembered setting.
    SetActiveTapeScheme(TapeScheme::Normal);
    Restart(); // the next run
    EXPECT_EQ(Checked(), c.on);
    // Asks only whether there is high contrast at all.
    EXPECT_EQ(ActiveTapeScheme() != TapeScheme::Normal, c.on);
}

INSTANTIATE_TEST_SUITE_P(Table, HighContrastItem,
                         ::testing::Values(ToggleCase{"OffWithoutASetting", std::nullopt, 0, false},
                                           ToggleCase{"OnAsRemembered", true, 0, true},
                                           ToggleCase{"OffAsRemembered", false, 0, false},
                                           ToggleCase{"OneClickTurnsItOn", std::nullopt, 1, true},
                                           ToggleCase{"TwoClicksTurnItOff", std::nullopt, 2, false},
                                           ToggleCase{"OneClickTurnsARememberedOnOff", true, 1,
                                                      false}),
                         test_support::ByName{});

TEST_F(HighContrastFixture, TheTapeFollowsTheDesktopsPaletteWhileRunning) {
    EXPECT_EQ(ActiveTapeScheme(), TapeScheme::Normal);
    EXPECT_FALSE(Checked());

    QApplication::setPalette(HighContrastPalette(TapeScheme::LightOnDark));
    // Lets the palette change reach the window through the event loop before the scheme is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Name(ActiveTapeScheme()), std::string("LightOnDark"));
    EXPECT_TRUE(Checked()) << "the item shows what the tape does";
    EXPECT_EQ(ReadHighContrast(), std::nullopt) << "following the desktop is no choice";

    // Goes straight from one high-contrast kind to the other, so the tape has to follow the kind
    // and not just switch contrast on.
    QApplication::setPalette(HighContrastPalette(TapeScheme::DarkOnLight));
    QCoreApplication::processEvents();
    EXPECT_EQ(Name(ActiveTapeScheme()), std::string("DarkOnLight"));

    // Turned off, the tape stays normal whatever the desktop does next.
    frame->ActionFor(ID_HIGH_CONTRAST)->trigger();
    EXPECT_EQ(ActiveTapeScheme(), TapeScheme::Normal);
    QApplication::setPalette(HighContrastPalette(TapeScheme::LightOnDark));
    QCoreApplication::processEvents();
    EXPECT_EQ(ActiveTapeScheme(), TapeScheme::Normal);
    EXPECT_FALSE(Checked());
}

TEST_F(HighContrastFixture, TheTapeIsDrawnInTheSchemeOnItsGround) {
    doc.AppendMatrix(view_test::M("1 2; 3 4"), Normal, 0);
    frame->GetView()->OnInitialUpdate();
    ShowFrame();
    // Takes the colour three pixels in from the bottom right corner of the view, where a tape with
    // a single 2 by 2 matrix leaves bare ground.
    const auto groundAt = [&] {
        const QImage image = frame->GetView()->viewport()->grab().toImage();
        return image.pixelColor(image.width() - 3, image.height() - 3);
    };
    EXPECT_EQ(groundAt(), QColor(255, 255, 242));
    frame->ActionFor(ID_HIGH_CONTRAST)->trigger();
    EXPECT_EQ(groundAt(), QColor(255, 255, 255)) << "dark on light: white ground";
    // This second click turns contrast off again and stores that as the user's choice, so the
    // palette set next must not change the ground.
    frame->ActionFor(ID_HIGH_CONTRAST)->trigger();
    QApplication::setPalette(HighContrastPalette(TapeScheme::LightOnDark));
    QCoreApplication::processEvents();
    EXPECT_EQ(groundAt(), QColor(255, 255, 242)) << "the user's off wins over the desktop";
    // With the choice gone, the rebuilt window has only the desktop to go by, and the
    // light-on-dark palette set above is still in force.
    QSettings().remove("View/High Contrast");
    Restart();
    // Restart built a new window, which has to be shown before its view is grabbed.
    ShowFrame();
    EXPECT_EQ(groundAt(), QColor(0, 0, 0)) << "following the desktop: black ground";
}

TEST_F(HighContrastFixture, AThemeNameAskingForContrastGivesQtsWidgetsAMatchingPalette) {
    const EnvironmentVariable theme("GTK_THEME", "HighContrastInverse");
    // Reads the theme name from the environment and gives the application a palette to match; the
    // tape then follows that palette through the event loop.
    FollowDesktopTheme();
    EXPECT_EQ(Name(SchemeOfPalette(QApplication::palette())), std::string("LightOnDark"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Name(ActiveTapeScheme()), std::string("LightOnDark"));

    // Overwrites the value directly; the object above still restores the one from before the test.
    qputenv("GTK_THEME", "Adwaita");
    // This is the light-on-dark palette from the first half, so the check also says that a normal
    // theme does not take it back.
    const QPalette before = QApplication::palette();
    FollowDesktopTheme();
    EXPECT_EQ(QApplication::palette(), before) << "a normal theme changes nothing";
}

// The Operations Bar's picture buttons in the program's own high-contrast
// palettes: every pixel of a picture is the face or stands out from it as
// the palette's text does.
TEST_F(HighContrastFixture, ThePictureButtonsStandOutAsTheTextDoes) {
    for (TapeScheme s : {TapeScheme::DarkOnLight, TapeScheme::LightOnDark}) {
        SCOPED_TRACE(Name(s));
        QApplication::setPalette(HighContrastPalette(s));
        QCoreApplication::processEvents();
        const QList<CVorlenButton*> buttons = frame->findChildren<CVorlenButton*>();
        // Without this, a window where no buttons were found would pass, as the loop would have
        // nothing to check.
        ASSERT_GT(buttons.size(), 20);
        for (CVorlenButton* button : buttons) {
            // Read after the palette change, so each button is measured against the face colour of
            // the scheme being tested.
            const QColor face = button->palette().color(QPalette::Button);
            const QImage drawn = button->grab().toImage();
            const std::vector<QPoint> faint = test_support::FaintPixels(drawn, face);
            // The message takes the first faint pixel, which exists whenever the message is built:
            // GoogleTest evaluates the streamed text only if the list is not empty.
            EXPECT_TRUE(faint.empty())
                << button->toolTip().toStdString() << ": " << faint.size() << " pixels, first "
                << drawn.pixelColor(faint.front()).name().toStdString() << " on "
                << face.name().toStdString();
        }
    }
}

} // namespace
