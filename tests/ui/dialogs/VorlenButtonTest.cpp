// The picture button: which of its four pictures it shows, hover tracking,
// double clicks, and the sheet's greys taken from the palette.
#include "ui/dialogs/VorlenButton.h"

#include "layout/TapeColours.h"
#include "support/PictureContrast.h"
#include "support/TestTables.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

// Five different colours, so one pixel tells which picture was drawn. None is a grey that the
// button swaps for a palette colour, and kBeyond showing would mean a read outside the four
// pictures.
const QColor kNormal(200, 0, 0), kPressed(0, 160, 0), kHovered(0, 0, 220), kDisabled(230, 200, 0),
    kBeyond(255, 0, 255);

// A 9 x 7 sheet: four 4 x 3 pictures, one colour each, and a last column
// and row that belong to none of them.
QImage Sheet() {
    // Odd on purpose of the halving: 9 / 2 gives 4 and 7 / 2 gives 3 in whole numbers, which
    // leaves the ninth column and the seventh row over.
    QImage sheet(9, 7, QImage::Format_RGB32);
    sheet.fill(kBeyond);
    // The top half holds normal and pressed from left to right, the bottom half hovered and
    // disabled. The pictures therefore start at (0,0), (4,0), (0,3) and (4,3).
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            sheet.setPixelColor(
                x, y, y < 3 ? (x < 4 ? kNormal : kPressed) : (x < 4 ? kHovered : kDisabled));
    return sheet;
}

// The one colour of the shown picture, or an invalid colour when it has more.
QColor Shown(CVorlenButton& button) {
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The first pixel is the measure for all others. The invalid colour returned for a mixed
    // picture equals none of the expected ones, so a picture cut at the wrong place fails the
    // comparison.
    const QColor first = image.pixelColor(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != first)
                return QColor();
    return first;
}

class Button : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on an attached
    // sheet and an exposed window.
    void SetUp() override {
        ASSERT_TRUE(button.Attach(Sheet()));
        parent.resize(40, 40);
        button.move(5, 5);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    // The event goes straight to the button, so hovering does not depend on where the real pointer
    // is. Leave() and Move() work the same way.
    void Enter() {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), button.mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(&button, &enter);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
    }
    void Move(Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
        // A move has no button that caused it, hence NoButton; the buttons held down during the
        // move go in the argument after it.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 1), button.mapToGlobal(QPointF(2, 1)),
                         Qt::NoButton, held, mods);
        QApplication::sendEvent(&button, &move);
    }

    // The parent has to be declared first. Members are destroyed in reverse, so the button goes
    // first and takes itself off its parent; the other way round the parent would delete a child
    // that is a member.
    QWidget parent;
    CVorlenButton button{&parent};
};

TEST_F(Button, TakesHalfTheSheetAsItsSize) {
    EXPECT_EQ(button.m_cxImage, 4);
    EXPECT_EQ(button.m_cyImage, 3);
    EXPECT_EQ(button.size(), QSize(4, 3));
}

// GoogleTest finds PrintTo through the argument's type and prints the name of the case, where it
// would otherwise dump the bytes of the struct.
struct StateCase {
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    // Brings a fresh button into the state to be drawn; origin is the corner in the sheet of the
    // picture expected for it.
    std::function<void(CVorlenButton&)> state;
    QPoint origin;
    QColor colour;
};

class Pictures : public Button, public ::testing::WithParamInterface<StateCase> {};

TEST_P(Pictures, FollowTheButtonsState) {
    GetParam().state(button);
    // Checks the choice and the drawing apart: the origin shows which picture was picked, the
    // colour that its pixels and no others reached the screen.
    EXPECT_EQ(button.SourceOrigin(), GetParam().origin);
    EXPECT_EQ(Shown(button), GetParam().colour);
}

// The order matters: SetEnabledFlag() has to find m_bKeepWindowEnabled already set when it turns
// the flag off.
void KeepWindow(CVorlenButton& b) {
    b.m_bKeepWindowEnabled = true;
    b.SetEnabledFlag(false);
}

// A setting's button, its setting on.
void Check(CVorlenButton& b) {
    b.setCheckable(true);
    b.setChecked(true);
}

// Together the cases fix which state wins. Pressed or checked comes before hovered, hovered before
// the flag being off, and the normal picture is left when none holds. A button with its flag off
// but hovered is thus drawn from (0,3), not from (4,3).
INSTANTIATE_TEST_SUITE_P(
    States, Pictures,
    ::testing::Values(
        StateCase{"Normal", [](CVorlenButton&) {}, {0, 0}, kNormal},
        StateCase{"Pressed", [](CVorlenButton& b) { b.setDown(true); }, {4, 0}, kPressed},
        StateCase{"Hovered", [](CVorlenButton& b) { b.m_bHover = true; }, {0, 3}, kHovered},
        StateCase{"Disabled", [](CVorlenButton& b) { b.SetEnabledFlag(false); }, {4, 3}, kDisabled},
        StateCase{"PressedWhileHovered",
                  [](CVorlenButton& b) {
                      b.m_bHover = true;
                      b.setDown(true);
                  },
                  {4, 0},
                  kPressed},
        StateCase{"FlagOffWithItsWindowEnabled", KeepWindow, {4, 3}, kDisabled},
        StateCase{"HoveredWithTheFlagOff",
                  [](CVorlenButton& b) {
                      KeepWindow(b);
                      b.m_bHover = true;
                  },
                  {0, 3},
                  kHovered},
        StateCase{"PressedWithTheFlagOff",
                  [](CVorlenButton& b) {
                      KeepWindow(b);
                      b.setDown(true);
                  },
                  {4, 0},
                  kPressed},
        StateCase{"Checked", [](CVorlenButton& b) { Check(b); }, {4, 0}, kPressed},
        StateCase{"CheckedWhileHovered",
                  [](CVorlenButton& b) {
                      Check(b);
                      b.m_bHover = true;
                  },
                  {4, 0},
                  kPressed},
        StateCase{"CheckedWithTheFlagOff",
                  [](CVorlenButton& b) {
                      KeepWindow(b);
                      Check(b);
                  },
                  {4, 0},
                  kPressed},
        StateCase{"EnabledAgain",
                  [](CVorlenButton& b) {
                      b.SetEnabledFlag(false);
                      b.SetEnabledFlag(true);
                  },
                  {0, 0},
                  kNormal}),
    test_support::ByName());

TEST_F(Button, LightsWhileThePointerRestsOnIt) {
    Enter();
    EXPECT_TRUE(button.m_bHover);
    EXPECT_EQ(Shown(button), kHovered);
    Leave();
    EXPECT_FALSE(button.m_bHover);
    EXPECT_EQ(Shown(button), kNormal);
}

TEST_F(Button, MovingWithAMouseButtonOrShiftOrCtrlHeldPutsTheLightOut) {
    const std::pair<Qt::MouseButtons, Qt::KeyboardModifiers> moves[] = {
        {Qt::LeftButton, Qt::NoModifier},
        {Qt::NoButton, Qt::ShiftModifier},
        {Qt::NoButton, Qt::ControlModifier},
    };
    for (const auto& [held, mods] : moves) {
        // The light is put on again for each round, as the round before put it out.
        Enter();
        // A plain move comes first to show that moving alone changes nothing, so the held button
        // or key must be what puts the light out.
        Move(Qt::NoButton, Qt::NoModifier);
        ASSERT_TRUE(button.m_bHover) << "a plain move keeps it lit";
        Move(held, mods);
        EXPECT_FALSE(button.m_bHover) << held << " " << mods;
        Leave();
    }
}

TEST_F(Button, ADisabledButtonDoesNotLightButTheDecimalsKindDoes) {
    button.SetEnabledFlag(false);
    Enter();
    EXPECT_FALSE(button.m_bHover);
    Leave();

    // The button is enabled fully before KeepWindow(), so that its window is enabled when the flag
    // goes off the second time. Otherwise it would still be in the disabled state of the first
    // half.
    button.SetEnabledFlag(true);
    KeepWindow(button);
    Enter();
    EXPECT_TRUE(button.m_bHover);
    EXPECT_EQ(Shown(button), kHovered);
}

TEST_F(Button, DisablingPutsTheLightOut) {
    Enter();
    button.SetEnabledFlag(false);
    // No new Enter follows, so a hover mark that had outlived the disabling would show here as the
    // hovered picture.
    button.SetEnabledFlag(true);
    EXPECT_EQ(Shown(button), kNormal);
}

// A setting's button is checked by its owner from the setting: a click
// sends the command and leaves the check as it was.
TEST_F(Button, AClickLeavesTheCheckToTheSetting) {
    // Qt's own checkable buttons toggle on a click. The test clicks once unchecked and once
    // checked, so toggling in either direction would be caught, while the clicked signal still has
    // to come each time.
    button.setCheckable(true);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button.isChecked());
    button.setChecked(true);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(button.isChecked());
}

TEST_F(Button, ADoubleClickCountsAsASecondClick) {
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    // mouseDClick leaves the button down here, so the release is sent separately. The first click
    // comes from mouseClick, the second from this release.
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(Button, ADoubleClickWithoutItsReleaseIsNoClick) {
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(Shown(button), kPressed) << "held down";
}

// -- The sheet's standard greys

struct ColourCase {
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    QColor in;
    // The palette entry that has to replace the grey.
    QPalette::ColorRole role; // NoRole: left as it is
};

class SheetColours : public ::testing::TestWithParam<ColourCase> {
protected:
    // A light face: the pictures' own colours stay (a dark face mirrors
    // them, below).
    static QPalette Palette() {
        // The three colours differ from each other and from the sheet's greys, so a grey sent to
        // the wrong role or left alone cannot pass.
        QPalette p;
        p.setColor(QPalette::Dark, QColor(16, 32, 48));
        p.setColor(QPalette::Button, QColor(208, 224, 240));
        p.setColor(QPalette::Midlight, QColor(112, 128, 144));
        return p;
    }
};

TEST_P(SheetColours, MapOnlyTheThreeStandardGreysOnALightFace) {
    const ColourCase& c = GetParam();
    QImage sheet(2, 2, QImage::Format_RGB32);
    sheet.fill(c.in);
    const QImage mapped = CVorlenButton::MapSheetColours(sheet, Palette());
    // Colours with no role have to come through exactly as they went in.
    const QColor expected = c.role == QPalette::NoRole ? c.in : Palette().color(c.role);
    EXPECT_EQ(mapped.pixelColor(1, 1), expected);
    EXPECT_EQ(mapped.size(), sheet.size());
}

// The match is exact, with no tolerance: 127 in a single channel instead of 128 is enough to leave
// a colour alone. Red has a 128 too, but only in one channel.
INSTANTIATE_TEST_SUITE_P(
    Greys, SheetColours,
    ::testing::Values(ColourCase{"Shadow", QColor(128, 128, 128), QPalette::Dark},
                      ColourCase{"Face", QColor(192, 192, 192), QPalette::Button},
                      ColourCase{"Light", QColor(223, 223, 223), QPalette::Midlight},
                      ColourCase{"NearShadow", QColor(127, 128, 128), QPalette::NoRole},
                      ColourCase{"NearFace", QColor(192, 192, 193), QPalette::NoRole},
                      ColourCase{"NearLight", QColor(224, 224, 224), QPalette::NoRole},
                      ColourCase{"White", QColor(255, 255, 255), QPalette::NoRole},
                      ColourCase{"Black", QColor(0, 0, 0), QPalette::NoRole},
                      ColourCase{"Red", QColor(128, 0, 0), QPalette::NoRole}),
    test_support::ByName());

TEST(ButtonSheet, AttachTakesTheGreysFromTheButtonsPalette) {
    QWidget parent;
    CVorlenButton button(&parent);
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, QColor(10, 200, 30));
    // The palette is set before Attach(), which maps the face grey as it takes the sheet.
    // FollowAPaletteChange covers the other order.
    button.setPalette(palette);
    QImage sheet(4, 4, QImage::Format_RGB32);
    sheet.fill(QColor(192, 192, 192));
    ASSERT_TRUE(button.Attach(sheet));
    EXPECT_EQ(Shown(button), QColor(10, 200, 30));
}

TEST(ButtonSheet, AMissingSheetLeavesNoPictureAndNoSize) {
    QWidget parent;
    CVorlenButton button(&parent);
    EXPECT_FALSE(button.Attach(QString(":/images/no_such_sheet.png")));
    EXPECT_EQ(button.m_cxImage, 0);
    EXPECT_EQ(button.m_cyImage, 0);
    EXPECT_EQ(button.size(), QSize(0, 0));
}

TEST(ButtonSheet, TheShippedSheetsLoad) {
    QWidget parent;
    CVorlenButton button(&parent);
    ASSERT_TRUE(button.Attach(QString(":/images/ops_transpose.png")));
    // The size is half the sheet's in each direction, so 39 by 28 comes from a sheet 78 or 79 wide
    // and 56 or 57 high.
    EXPECT_EQ(button.size(), QSize(39, 28));
}

// -- The pictures in a light-on-dark palette

// A high-contrast palette with white ink on black buttons.
QPalette WhiteOnBlack() {
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
    // and window. Midlight and ButtonText are not among them and are set on their own below.
    QPalette p(Qt::white, Qt::black, Qt::black, Qt::white, Qt::white, Qt::white, Qt::black,
               Qt::black, Qt::black);
    p.setColor(QPalette::Midlight, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

using test_support::Contrast;

// Every picture of the program: what stood out from the sheets' grey face
// stands out as much from a black face (strokes of 7:1 and more stay at
// 7:1), and in a light palette nothing but the greys changes.
TEST(ButtonPictures, StayLegibleOnABlackFaceAndUnchangedOnALightOne) {
    const QStringList sheets =
        QDir(":/images").entryList({"ops_*.png", "keypad_*.png", "sign_*.png"}, QDir::Files);
    // With an empty list the loop would check nothing and the test would pass, so a fair number of
    // sheets is demanded first.
    ASSERT_GT(sheets.size(), 30);
    const QColor grey(192, 192, 192), black(0, 0, 0);
    // The three greys as opaque ARGB values: 0x80 is 128, 0xC0 is 192 and 0xDF is 223.
    const QSet<QRgb> standard{0xFF808080, 0xFFC0C0C0, 0xFFDFDFDF};
    for (const QString& name : sheets) {
        SCOPED_TRACE(name.toStdString());
        const QImage sheet = QImage(":/images/" + name).convertToFormat(QImage::Format_ARGB32);
        const QImage dark = CVorlenButton::MapSheetColours(sheet, WhiteOnBlack());
        const QImage light = CVorlenButton::MapSheetColours(sheet, QPalette());
        int ink = 0, failures = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) {
                const QRgb px = sheet.pixel(x, y);
                // Transparent pixels draw nothing, and the greys are meant to change with the
                // palette, so neither takes part in the comparison.
                if (qAlpha(px) == 0 || standard.contains(px))
                    continue;
                EXPECT_EQ(light.pixel(x, y), px) << x << ',' << y;
                const double before = Contrast(QColor(px), grey);
                // Only opaque pixels with at least 3:1 against the grey count as strokes; fainter
                // ones were hardly visible before and are not held to any contrast.
                if (qAlpha(px) != 255 || before < 3)
                    continue;
                ++ink;
                const double after = Contrast(dark.pixelColor(x, y), black);
                // A stroke of 4:1 has to keep 3.8:1, and one of 12:1 is capped at 7 and needs
                // 6.65:1; the 0.95 leaves room for rounding. The counter moves only for failing
                // pixels, so at most three are reported for a picture.
                if (after < std::min(before, 7.0) * 0.95 && failures++ < 3)
                    ADD_FAILURE() << "ink at " << x << ',' << y << " from " << before << ':' << 1
                                  << " to " << after << ':' << 1;
            }
        // Guards against a picture in which no pixel counted as a stroke, for which the checks
        // above would say nothing.
        EXPECT_GT(ink, 0) << "the picture has strokes";
    }
}

TEST(ButtonPictures, FollowAPaletteChange) {
    QWidget parent;
    CVorlenButton button(&parent);
    QImage sheet(4, 4, QImage::Format_RGB32);
    sheet.fill(QColor(0, 0, 0));
    ASSERT_TRUE(button.Attach(sheet));
    EXPECT_EQ(button.grab().toImage().pixelColor(0, 0), QColor(0, 0, 0));
    // Attach() is not called again: the button has to map its sheet anew when its palette changes.
    button.setPalette(WhiteOnBlack());
    EXPECT_GE(Contrast(button.grab().toImage().pixelColor(0, 0), QColor(0, 0, 0)), 7.0)
        << "black strokes come out light on the black face";
}

// -- Every picture button in the high-contrast palettes

struct HighContrastCase {
    friend void PrintTo(const HighContrastCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    QColor ink, ground;
};

// A high-contrast palette as the desktop gives it: ink on a pure ground,
// the buttons' shadow in the ink and their light edge in the ground.
QPalette HighContrast(const HighContrastCase& c) {
    // White ink on a black ground gives the same colours as WhiteOnBlack().
    QPalette p(c.ink, c.ground, c.ground, c.ink, c.ink, c.ink, c.ground, c.ground, c.ground);
    p.setColor(QPalette::Midlight, c.ground);
    p.setColor(QPalette::ButtonText, c.ink);
    return p;
}

class HighContrastPictures : public ::testing::TestWithParam<HighContrastCase> {};

// Each picture of each button, in each of its four states, drawn by the
// button: every pixel is the face or stands out from it by 7:1, and
// nothing that stood out from the sheets' grey (3:1 and more) is lost.
TEST_P(HighContrastPictures, EveryStrokeOfEveryButtonStandsOutSevenToOne) {
    const QPalette palette = HighContrast(GetParam());
    const QColor face = palette.color(QPalette::Button), grey(192, 192, 192);
    const QStringList sheets =
        QDir(":/images").entryList({"ops_*.png", "keypad_*.png"}, QDir::Files);
    ASSERT_GT(sheets.size(), 30);
    // Each state is set on the button after its sheet is attached; the name goes into the trace of
    // a failure.
    const std::pair<const char*, std::function<void(CVorlenButton&)>> states[] = {
        {"normal", [](CVorlenButton&) {}},
        {"pressed", [](CVorlenButton& b) { b.setDown(true); }},
        {"lit", [](CVorlenButton& b) { b.m_bHover = true; }},
        {"disabled", [](CVorlenButton& b) { b.SetEnabledFlag(false); }},
    };
    QWidget parent;
    // The buttons inherit the palette from their parent, so it has to be set before they are made
    // and map their sheets.
    parent.setPalette(palette);
    for (const QString& name : sheets) {
        const QImage sheet = QImage(":/images/" + name).convertToFormat(QImage::Format_ARGB32);
        for (const auto& [state, set] : states) {
            SCOPED_TRACE(name.toStdString() + " " + state);
            // A new button for each state, so that nothing pressed, lit or disabled carries over
            // to the next.
            CVorlenButton button(&parent);
            ASSERT_TRUE(button.Attach(sheet));
            set(button);
            const QImage drawn = button.grab().toImage();
            const std::vector<QPoint> faint = test_support::FaintPixels(drawn, face);
            // Reports no more than three pixels of a picture, so that one bad sheet does not flood
            // the output.
            for (std::size_t i = 0; i < std::min<std::size_t>(faint.size(), 3); ++i)
                ADD_FAILURE() << "at " << faint[i].x() << ',' << faint[i].y() << ": "
                              << Contrast(drawn.pixelColor(faint[i]), face) << ":1";
            int lost = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    // Leads a drawn pixel back to its place in the sheet. For a disabled picture
                    // of 39 by 28 the origin is (39,28), so the drawn (0,0) is compared with the
                    // sheet's (39,28).
                    const QRgb was = sheet.pixel(button.SourceOrigin() + QPoint(x, y));
                    if (qAlpha(was) == 255 && Contrast(QColor(was), grey) >= 3 &&
                        drawn.pixelColor(x, y).rgb() == face.rgb())
                        ++lost;
                }
            // The contrast check lets pixels in the face colour pass, so a stroke that vanished
            // into the face would go unnoticed there. Counting strong sheet pixels drawn as the
            // face catches it.
            EXPECT_EQ(lost, 0) << "strokes drawn as the face";
        }
    }
}

// Both directions are needed: strokes dark in the sheet suit the white ground as they are, but
// have to turn light on the black one.
INSTANTIATE_TEST_SUITE_P(Palettes, HighContrastPictures,
                         ::testing::Values(HighContrastCase{"DarkOnLight", Qt::black, Qt::white},
                                           HighContrastCase{"LightOnDark", Qt::white, Qt::black}),
                         test_support::ByName());

} // namespace
