/*
 * Covers the combo boxes for colours, months, duration units, time zones and fonts, their base box
 * and the labelled variants, mostly through real keys on a shown form. The colour, month and font
 * lists are also checked on their own through the list objects and name lookups that fill the
 * boxes. PinnedFormats and TestZones set process-wide state, the regional formats and the TZ and
 * TZDIR variables, for the duration of a test and restore it afterwards. They must therefore be
 * created before any box that reads that state. BoxForm gives each box a linked TKrvUICtrl and
 * counts OnChange events, so settings changes and event counts are checked together.
 */
#include "KrvWidgetsComboBoxes.h"

#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvRegionalSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <time.h>

namespace {

// Converts to std::string so that gtest prints readable text when a comparison fails.
std::string S(const QString &text)
{
    return text.toStdString();
}

// English month names whatever the machine's locale.
class PinnedFormats {
public:
    // Saves the current regional settings before replacing them with British English ones.
    PinnedFormats()
        : FSaved(RegionalFormatSettings())
    {
        SetRegionalFormatSettings(LocaleFormatSettings(QStringLiteral("en_GB")));
    }
    // Restores the saved settings, so later tests see the machine's own formats again.
    ~PinnedFormats() { SetRegionalFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};

// The zone files shipped with the tests (four of them damaged), and the computer in Berlin.
class TestZones {
public:
    // Saves both the value of TZDIR and TZ and whether each was set, so an unset variable is unset
    // again afterwards rather than left empty.
    explicit TestZones(const char *dir = KALENDO_TEST_DATA_DIR "/tz")
        : FSavedDir(qgetenv("TZDIR"))
        , FDirWasSet(qEnvironmentVariableIsSet("TZDIR"))
        , FSavedTZ(qgetenv("TZ"))
        , FTZWasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZDIR", dir);
        qputenv("TZ", "Europe/Berlin");
        // The C library reads TZ and TZDIR only when tzset runs, so it is called after both are
        // changed.
        tzset();
    }
    ~TestZones()
    {
        Restore("TZDIR", FSavedDir, FDirWasSet);
        Restore("TZ", FSavedTZ, FTZWasSet);
        // Reread after restoring so local time reverts within the same process.
        tzset();
    }
    // Copying is deleted: two copies would each restore the environment in their destructors.
    TestZones(const TestZones &) = delete;
    TestZones &operator=(const TestZones &) = delete;

private:
    // Puts back the saved value, or removes the variable if it had not been set before.
    static void Restore(const char *name, const QByteArray &value, bool wasSet)
    {
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray FSavedDir;
    bool FDirWasSet;
    QByteArray FSavedTZ;
    bool FTZWasSet;
};

// A box between two line edits on a shown, active form, with the focus in the box.
template <typename Box>
struct BoxForm {
    // Declared first so it outlives the widgets parented to it.
    QWidget form;
    QLineEdit before{&form};
    // The box type is a template parameter; every box used must take a parent and offer SetUICtrl
    // and OnChange.
    Box box{&form};
    QLineEdit after{&form};
    TKrvUICtrl ui;
    // Counts OnChange calls, including those from the constructor's setup if any fire.
    int changes = 0;
    BoxForm()
    {
        before.setGeometry(0, 0, 100, 20);
        // Only moved, not resized, so the box keeps its own default size.
        box.move(0, 30);
        after.setGeometry(0, 70, 100, 20);
        box.SetUICtrl(&ui);
        box.OnChange = [this](QObject *) { ++changes; };
        form.resize(400, 120);
        form.show();
        form.activateWindow();
        // Keys reach the box only once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        box.setFocus();
    }
};

// Answers the next modal colour dialog: accepts it on colour, or cancels it when colour is invalid.
void AnswerColorDialog(const QColor &colour, int *opened = nullptr)
{
    QTimer::singleShot(0, [colour, opened] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        // When no colour dialog is modal at that moment, nothing is counted and nothing answered;
        // the read-only case relies on this.
        if (!dialog)
            return;
        if (opened)
            ++*opened;
        if (colour.isValid()) {
            // Setting the colour before accept makes it the dialog's result.
            dialog->setCurrentColor(colour);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Colour values

TEST(ColorValues, MapOntoQtAndBack)
{
    QPalette pal;
    // Only the active group is set, and the system colours below are expected to read it.
    pal.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    pal.setColor(QPalette::Active, QPalette::Text, QColor(4, 5, 6));
    pal.setColor(QPalette::Active, QPalette::Highlight, QColor(7, 8, 9));
    pal.setColor(QPalette::Active, QPalette::Button, QColor(10, 11, 12));
    pal.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(13, 14, 15));
    struct Case {
        TColor value;
        QColor expected; // invalid: no colour to paint
    };
    // Plain RGB values map one to one; system colours take the palette role; clNone, clDefault and
    // unknown values give an invalid QColor.
    const Case cases[] = {
        {RGBColor(0, 0, 0), QColor(0, 0, 0)},
        {RGBColor(255, 128, 1), QColor(255, 128, 1)},
        {0x00F0FAFF, QColor(255, 250, 240)}, // 0x00BBGGRR: "Cream"
        {clWindow, QColor(1, 2, 3)},
        {clWindowText, QColor(4, 5, 6)},
        {clHighlight, QColor(7, 8, 9)},
        {clBtnFace, QColor(10, 11, 12)},
        {clInfoBk, QColor(13, 14, 15)},
        {clNone, QColor()},
        {clDefault, QColor()},
        {SystemColor(31), QColor()}, // no such system colour number
        {0x01000000, QColor()},      // neither RGB nor system colour
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ColorToQColor(c.value, pal), c.expected);
        // Only RGB values round-trip: a palette colour converted back would give an RGB value, not
        // the system constant.
        if (c.expected.isValid() && !IsSystemColor(c.value)) {
            EXPECT_EQ(QColorToColor(c.expected), c.value);
        }
    }
    // Every system colour the colour box offers paints as something.
    for (const TKrvNamedColor &c : SystemColors())
        if (c.Value != clNone && c.Value != clDefault) {
            EXPECT_TRUE(ColorToQColor(c.Value, pal).isValid()) << c.Message;
        }
}

// ---------------------------------------------------------------------------------------------
// Colour list

TEST(ColorList, EntriesFollowTheOptions)
{
    struct Case {
        const char *name;
        bool html, additional, system, custom;
        std::size_t count;
        int at;
        const char *text; // entry at index `at`
    };
    // The 20 standard colours come first; the defaults total 87, and the HTML colours add 140
    // more, 227.
    const Case cases[] = {
        {"defaults", false, true, true, true, 87, 20, "Pink"},
        {"defaults, system", false, true, true, true, 87, 54, "Desktop Background"},
        {"defaults, last fixed", false, true, true, true, 87, 85, "No Colour"},
        {"defaults, custom", false, true, true, true, 87, 86, "Custom Colour ..."},
        {"HTML after standard", true, true, true, true, 227, 20, "Alice Blue (HTML)"},
        {"HTML, then additional", true, true, true, true, 227, 160, "Pink"},
        {"standard only", false, false, false, false, 20, 19, "Medium Grey"},
        {"standard and custom", false, false, false, true, 21, 20, "Custom Colour ..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvColorListObject list;
        list.SetShowHTMLColors(c.html);
        list.SetShowAdditionalColors(c.additional);
        list.SetShowSystemColors(c.system);
        list.SetShowCustomColor(c.custom);
        list.PopulateList();
        ASSERT_EQ(list.Items().size(), c.count);
        EXPECT_EQ(S(list.Items()[static_cast<std::size_t>(c.at)].Text), c.text);
        // Black is the first entry in every option set.
        EXPECT_EQ(S(list.Items().front().Text), "Black");
    }
}

TEST(ColorList, HTMLColoursHaveTheirNamedValues)
{
    TKrvColorListObject list;
    list.SetShowHTMLColors(true);
    list.PopulateList();
    // Looks an entry up by its exact text; clNone stands for no match.
    const auto valueOf = [&list](const char *text) {
        for (const TKrvListItem &item : list.Items())
            if (item.Text == QLatin1String(text))
                return item.Value;
        return clNone;
    };
    struct Case {
        const char *text;
        TColor value;
    };
    const Case cases[] = {
        {"Alice Blue (HTML)", RGBColor(240, 248, 255)},
        {"Dark Golden Rod (HTML)", RGBColor(184, 134, 11)},
        {"Yellow Green (HTML)", RGBColor(154, 205, 50)},
        {"Corn Silk (HTML)", RGBColor(255, 248, 220)},
        {"Light Golden Rod (HTML)", RGBColor(250, 250, 210)},
        {"Grey (HTML)", RGBColor(128, 128, 128)},
        {"Dark Slate Grey (HTML)", RGBColor(47, 79, 79)},
        {"Medium Purple (HTML)", RGBColor(147, 112, 216)},
        {"Pale Violet Red (HTML)", RGBColor(216, 112, 147)},
        {"Sky Blue", RGBColor(166, 202, 240)},
        {"Steel", RGBColor(181, 189, 204)},
        {"Window Background", clWindow},
    };
    for (const Case &c : cases)
        EXPECT_EQ(valueOf(c.text), c.value) << c.text;
    // A name Qt did not know would have come out black.
    int black = 0;
    // Counts the HTML colours whose value is 0, that is black.
    for (const TKrvNamedColor &c : HTMLColors())
        black += c.Value == 0 ? 1 : 0;
    EXPECT_EQ(HTMLColors().size(), 140u);
    // Exactly 140 HTML names, and only one of them, Black, has value 0.
    EXPECT_EQ(black, 1);
}

TEST(ColorList, CustomEntryHoldsOnlyAColourNoOtherEntryHas)
{
    struct Case {
        const char *name;
        TColor select;
        bool system;
        TColor custom;
    };
    // The custom entry takes the selected colour only when no other entry lists it; otherwise its
    // value is 0. With system colours off, clNone has no entry of its own and the custom entry
    // takes it.
    const Case cases[] = {
        {"unlisted colour", RGBColor(1, 2, 3), true, RGBColor(1, 2, 3)},
        {"standard colour", RGBColor(255, 0, 0), true, 0},
        {"no colour, listed", clNone, true, 0},
        {"no colour, system colours off", clNone, false, clNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKrvColorListObject list;
        list.SetShowSystemColors(c.system);
        list.SetSelectColor(c.select);
        list.PopulateList();
        EXPECT_EQ(list.Items().back().Value, c.custom);
    }
}

// ---------------------------------------------------------------------------------------------
// Colour box

TEST(ColorComboBox, ChosenByKeyboardTextAndValue)
{
    BoxForm<TKrvColorComboBox> f;
    // A box on default options has the same 87 entries as the default list, and starts with no
    // colour chosen.
    EXPECT_EQ(f.box.count(), 87);
    EXPECT_EQ(f.box.SelectColor(), clNone);
    EXPECT_EQ(S(f.box.SelectColorText()), "No Colour");

    // Typed letters search the entries; each change fires OnChange, so at least one event is seen.
    QTest::keyClicks(&f.box, QStringLiteral("Red"));
    EXPECT_EQ(f.box.SelectColor(), RGBColor(255, 0, 0));
    EXPECT_EQ(S(f.box.SelectColorText()), "Red");
    EXPECT_GE(f.changes, 1);

    struct Case {
        const char *text;  // written to SelectColorText
        const char *shown; // then read back
        TColor colour;     // SelectColor afterwards
    };
    const Case cases[] = {
        {"grey", "Grey", RGBColor(128, 128, 128)},
        {"WINDOW TEXT", "Window Text", clWindowText},
        {"no such colour", "", clWindowText /* the choice clears, the colour stays */},
    };
    // Starts from grey, so the first case below is a selection by text of the same colour.
    f.box.SetSelectColor(RGBColor(128, 128, 128));
    for (const Case &c : cases) {
        // Text matches are case-insensitive and the box shows the entry's own spelling.
        f.box.SetSelectColorText(QString::fromLatin1(c.text));
        EXPECT_EQ(S(f.box.SelectColorText()), c.shown) << c.text;
        EXPECT_EQ(f.box.SelectColor(), c.colour) << c.text;
    }

    // A colour no entry has shows as the custom entry, which takes it.
    f.box.SetSelectColor(RGBColor(1, 2, 3));
    // The custom entry is always last, so count - 1 is its index.
    EXPECT_EQ(f.box.ItemIndex(), f.box.count() - 1);
    EXPECT_EQ(f.box.ColorObject().Items().back().Value, RGBColor(1, 2, 3));
    f.box.SetSelectColor(clDefault);
    EXPECT_EQ(S(f.box.SelectColorText()), "Default");
    // clDefault has its own "Default" entry, so the custom entry goes back to 0.
    EXPECT_EQ(f.box.ColorObject().Items().back().Value, 0);
}

TEST(ColorComboBox, ClosedBoxShowsTheSwatch)
{
    TKrvColorComboBox box;
    box.resize(150, 24);
    // Counts matching pixels in the left half of the closed box, where the swatch is drawn.
    const auto countOf = [&box](const QColor &colour) {
        const QImage image = box.grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    box.SetSelectColor(RGBColor(12, 200, 34)); // unlisted: the custom entry's swatch
    EXPECT_GT(countOf(QColor(12, 200, 34)), 100);
    box.SetSelectColor(RGBColor(255, 0, 0));
    // Choosing a listed colour replaces the swatch, so none of the old colour's pixels remain.
    EXPECT_EQ(countOf(QColor(12, 200, 34)), 0);
    EXPECT_GT(countOf(QColor(255, 0, 0)), 100);
}

TEST(ColorComboBox, WithoutCustomEntryAnUnlistedColourShowsNoEntry)
{
    BoxForm<TKrvColorComboBox> f;
    f.ui.ColorListSettings()->SetShowCustomColor(false);
    // Without the custom entry the 87 default entries drop to 86.
    EXPECT_EQ(f.box.count(), 86);
    f.box.SetSelectColor(RGBColor(1, 2, 3));
    EXPECT_EQ(f.box.SelectColor(), RGBColor(1, 2, 3));
    // A colour no entry has is kept as the value, but no entry is selected.
    EXPECT_EQ(f.box.ItemIndex(), -1);
    f.ui.ColorListSettings()->SetShowHTMLColors(true);
    // Settings changes rebuild the live list: 86 plus 140 HTML colours gives 226.
    EXPECT_EQ(f.box.count(), 226);
}

TEST(ColorComboBox, CustomEntryAsksTheDialog)
{
    BoxForm<TKrvColorComboBox> f;
    f.box.SetSelectColor(RGBColor(255, 0, 0));

    int opened = 0;
    // The answer is queued before the key, as End opens the dialog modally and blocks until it is
    // answered.
    AnswerColorDialog(QColor(), &opened); // cancel
    // End moves to the custom entry, which opens the colour dialog.
    QTest::keyClick(&f.box, Qt::Key_End);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.box.SelectColor(), RGBColor(255, 0, 0));
    EXPECT_EQ(S(f.box.SelectColorText()), "Red");
    // A cancelled dialog keeps the previous colour, Red, and fires no change.
    EXPECT_EQ(f.changes, 0);

    AnswerColorDialog(QColor(10, 20, 30), &opened);
    QTest::keyClick(&f.box, Qt::Key_End);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(f.box.SelectColor(), RGBColor(10, 20, 30));
    EXPECT_EQ(f.box.ItemIndex(), f.box.count() - 1);
    EXPECT_EQ(f.box.ColorObject().Items().back().Value, RGBColor(10, 20, 30));
    // An accepted colour goes into the custom entry, is selected and fires one change.
    EXPECT_EQ(f.changes, 1);
}

TEST(ColorComboBox, DialogFromAButtonKeepsTheSectionsCustomColours)
{
    BoxForm<TKrvColorComboBox> f;
    f.box.SetSelectColor(RGBColor(0, 0, 255));
    // Presets the section's custom colours, which the dialog is expected to keep.
    f.ui.ColorListSettings()->CustomColors() = {RGBColor(9, 8, 7)};

    AnswerColorDialog(QColor());
    f.box.ExecuteDialog();
    EXPECT_EQ(f.box.SelectColor(), RGBColor(0, 0, 255));
    EXPECT_EQ(f.changes, 0);

    AnswerColorDialog(QColor(1, 1, 1));
    f.box.ExecuteDialog();
    EXPECT_EQ(f.box.SelectColor(), RGBColor(1, 1, 1));
    EXPECT_EQ(f.box.ItemIndex(), f.box.count() - 1);
    EXPECT_EQ(f.changes, 1);
    // After the dialog, the section holds as many custom colours as Qt's dialog has, and the
    // preset one is still first.
    ASSERT_EQ(f.ui.ColorListSettings()->CustomColors().size(), QColorDialog::customCount());
    EXPECT_EQ(f.ui.ColorListSettings()->CustomColors().front(), RGBColor(9, 8, 7));

    int opened = 0;
    AnswerColorDialog(QColor(), &opened);
    f.box.SetReadOnly(true);
    f.box.ExecuteDialog();
    // Runs the queued answer; with a read-only box no dialog is open, so the count stays 0.
    QApplication::processEvents();
    EXPECT_EQ(opened, 0);
}

// ---------------------------------------------------------------------------------------------
// Months

TEST(MonthNames, FirstMonthWhoseNameStartsWithTheText)
{
    TFormatSettings s;
    // Index 0 is an empty placeholder, as the month arrays are indexed from 1 to 12.
    const char *longNames[] = {"", "January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
    for (std::size_t m = 1; m <= 12; ++m) {
        s.LongMonthNames[m] = QString::fromLatin1(longNames[m]);
        s.ShortMonthNames[m] = s.LongMonthNames[m].left(3);
    }
    struct Case {
        const char *text;
        bool longName;
        int month;
    };
    // A month matches when its name starts with the text, ignoring case, and the first such month
    // wins: "ma" gives March before May. A text longer than the name, or with a trailing space,
    // matches none, and the result is 0.
    const Case cases[] = {
        {"ma", false, 3},  {"MAY", false, 5},       {"Ju", true, 6},      {"jul", true, 7},
        {"x", true, 0},    {"", false, 0},          {"Sept", false, 0} /* longer than "Sep" */,
        {"september", true, 9}, {"december ", true, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MonthFromName(QString::fromLatin1(c.text), c.longName, s), c.month) << c.text;

    struct Digits {
        const char *text;
        int month;
    };
    // Only plain digits from 1 to 12 count; a sign, a space, 0, 13, an empty text or a number too
    // large for an int give 0.
    const Digits digits[] = {{"7", 7}, {"07", 7}, {"12", 12}, {"13", 0}, {"0", 0}, {"+7", 0}, {" 7", 0}, {"", 0}, {"99999999999", 0}};
    for (const Digits &d : digits)
        EXPECT_EQ(MonthFromDigits(QString::fromLatin1(d.text)), d.month) << d.text;
}

TEST(MonthComboBox, ChosenByKeyboard)
{
    PinnedFormats formats;
    BoxForm<TKrvMonthComboBox> f;
    // A new box starts on the current month.
    EXPECT_EQ(f.box.Month(), ThisMonth());
    ASSERT_EQ(f.box.count(), 12);
    EXPECT_EQ(S(f.box.itemText(0)), "January");

    struct Case {
        const char *name;
        TKrvMonthDisplay display;
        int key;           // a key, or 0 to type `typed`
        const char *typed;
        int month;
        const char *shown;
    };
    const Case cases[] = {
        {"Home", monLong, Qt::Key_Home, "", 1, "January"},
        {"End", monLong, Qt::Key_End, "", 12, "December"},
        {"Up from December", monLong, Qt::Key_Up, "", 11, "November"},
        {"typed Ma", monLong, 0, "Ma", 3, "March"},
        {"numbers, typed 7", monNumeric, 0, "7", 7, "7"},
        {"short, typed o", monShort, 0, "o", 10, "Oct"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.box.SetDisplayFormat(c.display);
        if (c.key)
            QTest::keyClick(&f.box, static_cast<Qt::Key>(c.key));
        else
            QTest::keyClicks(&f.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.box.Month(), c.month);
        EXPECT_EQ(S(f.box.currentText()), c.shown);
        // Waiting past the keyboard input interval ends the typed search, so the next case's
        // letters start a new one.
        QTest::qWait(QApplication::keyboardInputInterval() + 100); // the keyboard search starts afresh
    }
    // Each of the six cases moves to a different month and fires one change.
    EXPECT_EQ(f.changes, 6);
}

TEST(MonthComboBox, ValuesNamesAndTheNullMonth)
{
    PinnedFormats formats;
    TKrvMonthComboBox box;
    box.SetMonth(4);
    EXPECT_EQ(S(box.MonthShort()), "Apr");
    EXPECT_EQ(S(box.MonthLong()), "April");
    EXPECT_EQ(box.MonthType(), mthApril);

    // Values outside 0 to 12 are ignored, so the month stays 4.
    box.SetMonth(13); // outside 0..12: ignored
    box.SetMonth(-1);
    EXPECT_EQ(box.Month(), 4);

    box.SetMonthShort(QStringLiteral("ma"));
    EXPECT_EQ(box.Month(), 3);
    // An unknown name sets month 0: no entry, an empty name and an empty text.
    box.SetMonthLong(QStringLiteral("x")); // no such month: none chosen
    EXPECT_EQ(box.Month(), 0);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(S(box.MonthLong()), "");
    EXPECT_EQ(S(box.currentText()), "");

    box.SetMonthType(mthAugust);
    box.SetDisplayFormat(monNumeric);
    // In numeric display the entries are the numbers, so index 11 reads "12".
    EXPECT_EQ(S(box.itemText(11)), "12");
    EXPECT_EQ(S(box.currentText()), "8");

    // Names from a linked formatter; its changes rebuild the list.
    TKrvFormatter formatter;
    TFormatSettings german = LocaleFormatSettings(QStringLiteral("de_DE"));
    formatter.FormatSettings()->SetFormatSettings(german);
    box.SetDisplayFormat(monLong);
    // Linking a formatter takes the month names from its settings instead of the regional ones.
    box.SetFormatter(&formatter);
    EXPECT_EQ(S(box.itemText(2)), "März");
    EXPECT_EQ(S(box.MonthLong()), "August");
    german.LongMonthNames[8] = QStringLiteral("Ernting");
    // Replacing the formatter's settings rebuilds the list, and the chosen month 8 stays selected
    // under its new name.
    formatter.FormatSettings()->SetFormatSettings(german);
    EXPECT_EQ(S(box.currentText()), "Ernting");
    EXPECT_EQ(box.Month(), 8);
}

TEST(MonthComboBox, ReadOnlyKeepsItsMonth)
{
    PinnedFormats formats;
    BoxForm<TKrvMonthComboBox> f;
    f.box.SetMonth(5);
    f.box.SetReadOnly(true);
    // Neither arrows nor typed letters change a read-only box.
    QTest::keyClick(&f.box, Qt::Key_Down);
    QTest::keyClicks(&f.box, QStringLiteral("d"));
    EXPECT_EQ(f.box.Month(), 5);

    // A choice in the open list goes back to the entry the box had when it opened.
    f.box.showPopup();
    f.box.setCurrentIndex(9);
    // The activation is emitted by hand, as a click in the list would; the box returns to index 4,
    // month 5.
    emit f.box.activated(9);
    f.box.hidePopup();
    EXPECT_EQ(f.box.ItemIndex(), 4);
    EXPECT_EQ(f.box.Month(), 5);

    // Code may still set the month while the box has the focus; leaving keeps it.
    f.box.SetMonth(6);
    f.after.setFocus();
    EXPECT_EQ(f.box.Month(), 6);
    EXPECT_EQ(S(f.box.currentText()), "June");
    EXPECT_EQ(f.changes, 0);
}

// ---------------------------------------------------------------------------------------------
// Duration units

TEST(DurationTypeComboBox, ChosenByKeyboardWithDefaultAndFormatterWords)
{
    BoxForm<TKrvDurationTypeComboBox> f;
    // With no formatter the fixed English unit words are used, in this order.
    EXPECT_EQ(DurationTypeItemTexts(nullptr).join(u','), QStringLiteral("weeks,days,hours,mins,secs,msecs"));
    EXPECT_EQ(f.box.DurationType(), dtDays);
    EXPECT_EQ(S(f.box.currentText()), "days");

    struct Case {
        int key;
        const char *typed;
        TKrvDurationType type;
    };
    // The cases run in order and each starts from the unit the one before left.
    const Case cases[] = {{0, "h", dtHours}, {Qt::Key_End, "", dtMilliseconds}, {Qt::Key_Home, "", dtWeeks}, {0, "s", dtSeconds}};
    for (const Case &c : cases) {
        if (c.key)
            QTest::keyClick(&f.box, static_cast<Qt::Key>(c.key));
        else
            QTest::keyClicks(&f.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.box.DurationType(), c.type) << c.type;
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
    }

    // 9 is beyond the six units, so the call is ignored and seconds stay chosen.
    f.box.SetDurationType(static_cast<TKrvDurationType>(9)); // no such unit: ignored
    EXPECT_EQ(f.box.DurationType(), dtSeconds);
    EXPECT_EQ(f.box.ItemIndex(), dtSeconds);

    TKrvFormatter formatter;
    formatter.DateSettings()->SetStrSeconds(QStringLiteral("Sekunden"));
    // The formatter's word for seconds replaces the default one.
    f.box.SetFormatter(&formatter);
    EXPECT_EQ(S(f.box.currentText()), "Sekunden");
    formatter.DateSettings()->SetStrSeconds(QStringLiteral("s"));
    // A later change to the formatter's words updates the entry, and the choice stays on seconds.
    EXPECT_EQ(S(f.box.itemText(dtSeconds)), "s");
    EXPECT_EQ(f.box.DurationType(), dtSeconds);
}

// ---------------------------------------------------------------------------------------------
// Time zones

TEST(TimeZoneComboBox, ChosenByKeyboardAndByName)
{
    TestZones zones;
    PinnedFormats formats;
    BoxForm<TKrvTimeZoneComboBox> f;
    // Loads every zone file, damaged ones included, as the reference count.
    TKrvTimeZoneArray all;
    LoadTimeZones(all);
    // The four damaged zone files give no entries.
    ASSERT_EQ(f.box.count(), all.size() - 4);
    for (int i = 0; i < f.box.count(); ++i)
        EXPECT_FALSE(f.box.itemText(i).isEmpty()) << i;
    // Before any choice no zone is selected, the text is empty and the info is default.
    EXPECT_EQ(f.box.CurrentZone(), -1);
    EXPECT_EQ(S(f.box.currentText()), "");
    EXPECT_EQ(f.box.TimeZoneInfo(), TKrvTimeZoneInfo());

    QTest::keyClick(&f.box, Qt::Key_Home);
    EXPECT_EQ(S(f.box.KeyName()), "Greenland Standard Time");
    QTest::keyClick(&f.box, Qt::Key_End);
    EXPECT_EQ(S(f.box.KeyName()), "AUS Eastern Standard Time");
    // Home and End each change the zone, so two events.
    EXPECT_EQ(f.changes, 2);

    // With TZ set to Europe/Berlin, the computer's zone is W. Europe Standard Time, a bias of -60
    // minutes from UTC with daylight saving.
    f.box.SetUseLocal(true);
    EXPECT_EQ(S(f.box.KeyName()), "W. Europe Standard Time");
    EXPECT_EQ(f.box.BIAS(), -60);
    EXPECT_EQ(f.box.DaylightBIAS(), -60);
    EXPECT_TRUE(f.box.UseDaylightTime());
    EXPECT_EQ(S(f.box.StandardDate()), "Last Sunday of October at 03:00:00");
    EXPECT_EQ(S(f.box.currentText()), S(f.box.DisplayName()));

    struct Case {
        const char *name;
        void (TKrvTimeZoneComboBox::*set)(const QString &);
        const char *value;
        const char *key; // KeyName afterwards
    };
    // A Windows key name and an IANA name both find their zone, as do standard and daylight names.
    // An unknown key or an empty display name falls back to the computer's zone.
    const Case cases[] = {
        {"key name", &TKrvTimeZoneComboBox::SetKeyName, "Tokyo Standard Time", "Tokyo Standard Time"},
        {"IANA name", &TKrvTimeZoneComboBox::SetKeyName, "Australia/Perth", "W. Australia Standard Time"},
        {"standard name", &TKrvTimeZoneComboBox::SetStandardName, "GMT Standard Time", "GMT Standard Time"},
        {"unknown key: the computer's zone", &TKrvTimeZoneComboBox::SetKeyName, "Atlantis", "W. Europe Standard Time"},
        {"daylight name", &TKrvTimeZoneComboBox::SetDaylightName, "AUS Eastern Daylight Time", "AUS Eastern Standard Time"},
        {"empty display name: the computer's zone", &TKrvTimeZoneComboBox::SetDisplayName, "", "W. Europe Standard Time"},
    };
    for (const Case &c : cases) {
        (f.box.*c.set)(QString::fromLatin1(c.value));
        EXPECT_EQ(S(f.box.KeyName()), c.key) << c.name;
        // The shown text is always the display name of the chosen zone.
        EXPECT_EQ(S(f.box.currentText()), S(f.box.DisplayName())) << c.name;
    }

    // Back to the computer's zone after the user chose another.
    QTest::keyClick(&f.box, Qt::Key_Home);
    f.box.SetUseLocal(true);
    EXPECT_EQ(S(f.box.KeyName()), "W. Europe Standard Time");
}

TEST(TimeZoneComboBox, UnreadableDatabaseMeansNoZone)
{
    // Points TZDIR at a directory that does not exist, so no zone can be read.
    TestZones zones(KALENDO_TEST_DATA_DIR "/tz/no-such-dir");
    TKrvTimeZoneComboBox box;
    EXPECT_EQ(box.count(), 0);
    box.SetUseLocal(true);
    box.SetKeyName(QStringLiteral("W. Europe Standard Time"));
    // With no zones, neither the local zone nor a key name can select anything, and every value
    // stays empty or zero.
    EXPECT_EQ(box.CurrentZone(), -1);
    EXPECT_EQ(S(box.currentText()), "");
    EXPECT_EQ(S(box.StandardDate()), "");
    EXPECT_EQ(box.BIAS(), 0);
    EXPECT_EQ(box.TimeZoneInfo(), TKrvTimeZoneInfo());
    EXPECT_EQ(box.DaylightSystemTime(), TSystemTime());
}

// ---------------------------------------------------------------------------------------------
// Fonts

TEST(FontList, DevicesAndFiltersMakeTheList)
{
    TKrvFontList screen;
    screen.Add({QStringLiteral("Zeta Sans"), ftTrueType, fpVariable, ffSwiss});
    screen.Add({QStringLiteral("Courier"), ftRaster, fpFixed, ffModern});
    screen.Add({QStringLiteral("arial"), ftTrueType, fpVariable, ffSwiss});
    // The same face added twice gives one entry, so three in all.
    screen.Add({QStringLiteral("arial"), ftTrueType, fpVariable, ffSwiss}); // the same face twice
    TKrvFontList printer;
    printer.Add({QStringLiteral("Arial"), ftTrueType, fpVariable, ffSwiss});
    printer.Add({QStringLiteral("Printer Gothic"), ftDevice, fpFixed, ffModern});
    EXPECT_EQ(screen.Items().size(), 3u);
    EXPECT_EQ(screen.FontIndex(QStringLiteral("arial")), 2);
    // Lookup by name is case-sensitive: "Arial" is not found among the screen fonts.
    EXPECT_EQ(screen.FontIndex(QStringLiteral("Arial")), -1);

    struct Case {
        const char *name;
        std::uint8_t devices, types, pitches;
        const char *list;
    };
    // 0xFF lets every type or pitch through and a device mask of 0 shows nothing. The result is
    // sorted ignoring case, and when both devices are listed the screen's "arial" stands for the
    // printer's "Arial".
    const Case cases[] = {
        {"everything", fdScreen | fdPrinter, 0xFF, 0xFF, "arial,Courier,Printer Gothic,Zeta Sans"},
        {"screen", fdScreen, 0xFF, 0xFF, "arial,Courier,Zeta Sans"},
        {"printer", fdPrinter, 0xFF, 0xFF, "Arial,Printer Gothic"},
        {"fixed pitch", fdScreen | fdPrinter, 0xFF, fpFixed, "Courier,Printer Gothic"},
        {"TrueType", fdScreen | fdPrinter, ftTrueType, 0xFF, "arial,Zeta Sans"},
        {"nothing", 0, 0xFF, 0xFF, ""},
    };
    for (const Case &c : cases) {
        TKrvFontListObject list;
        list.SetDevices(c.devices);
        list.SetFontTypes(c.types);
        list.SetFontPitches(c.pitches);
        list.PopulateList(screen, printer);
        EXPECT_EQ(S(list.Texts().join(u',')), c.list) << c.name;
    }
}

TEST(FontComboBox, ChosenByKeyboardAndByName)
{
    BoxForm<TKrvFontComboBox> f;
    // The font list comes from the display, which may have none.
    if (f.box.count() == 0)
        GTEST_SKIP() << "no fonts on this display";
    EXPECT_EQ(S(f.box.SelectFont()), "");
    EXPECT_EQ(f.box.ItemIndex(), -1);

    const QString last = f.box.itemText(f.box.count() - 1);
    QTest::keyClick(&f.box, Qt::Key_End);
    EXPECT_EQ(f.box.SelectFont(), last);
    QTest::keyClick(&f.box, Qt::Key_Home);
    EXPECT_EQ(f.box.SelectFont(), f.box.itemText(0));
    // With one font End and Home land on the same entry, so only one change fires.
    EXPECT_EQ(f.changes, f.box.count() > 1 ? 2 : 1);

    // A name in any case finds the entry, and the box reports it with the list's spelling.
    f.box.SetSelectFont(last.toUpper()); // found whatever the case, kept as listed
    EXPECT_EQ(f.box.SelectFont(), last);
    EXPECT_EQ(f.box.ItemIndex(), f.box.count() - 1);
    // An unknown face clears the choice.
    f.box.SetSelectFont(QStringLiteral("No Such Face 123"));
    EXPECT_EQ(S(f.box.SelectFont()), "");
    EXPECT_EQ(f.box.ItemIndex(), -1);

    // Drawing the closed box and the open list runs the list object's swatches.
    f.box.SetSelectFont(last);
    // Only exercises the painting of the closed box and the open list; no pixels are checked.
    f.box.grab();
    f.box.showPopup();
    f.box.view()->grab();
    f.box.hidePopup();
}

// ---------------------------------------------------------------------------------------------
// Base box

TEST(BaseComboBox, OpenListWidensToFitTheItems)
{
    TKrvComboBox box;
    // Only the width is changed, the height stays the box's own.
    box.resize(60, box.height());
    const QString wide = QStringLiteral("A rather long entry that the box cannot show");
    box.SetItems({QStringLiteral("a"), wide});
    box.SetSorted(true);
    // Once sorted, the items are ordered ignoring case: a, b, C.
    box.SetItems({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    EXPECT_EQ(box.Items().join(u','), QStringLiteral("a,b,C"));
    box.SetItems({QStringLiteral("a"), wide});
    // With neither setting the popup is as wide as the box, 60 pixels.
    EXPECT_EQ(box.PopupWidth(), 60); // no auto width, no drop-down width
    box.SetDropDownWidth(200);
    EXPECT_EQ(box.PopupWidth(), 200);
    box.SetDropDownAutoWidth(true);
    // An item is as wide as its text plus 8 pixels.
    const int itemWidth = box.fontMetrics().horizontalAdvance(wide) + 8;
    EXPECT_EQ(box.MaxItemWidth(), itemWidth);
    // Auto width never makes the popup narrower than the box.
    EXPECT_EQ(box.PopupWidth(), std::max(itemWidth, 60));
    QStringList many;
    for (int i = 0; i < 9; ++i)
        many << wide + QString::number(i);
    // Nine items are more than the drop-down count of 8, so the popup adds room for the scroll
    // bar.
    box.SetItems(many); // more than DropDownCount (8): room for the scroll bar
    EXPECT_TRUE(box.ScrollBarNeeded());
    EXPECT_EQ(box.PopupWidth(), box.MaxItemWidth() + box.ScrollBarWidth());
    box.showPopup();
    EXPECT_GE(box.view()->width(), box.MaxItemWidth());
    box.hidePopup();
    // Opening the wide popup leaves the box's own width at 60.
    EXPECT_EQ(box.width(), 60);
}

TEST(BaseComboBox, KeyboardConventionsAndStateColours)
{
    BoxForm<TKrvComboBox> f;
    f.box.SetItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    f.box.SetItemIndex(0);
    f.ui.ColorSettings()->SetFocusColor(RGBColor(1, 2, 3));
    f.ui.ColorSettings()->SetReadOnlyColor(RGBColor(4, 5, 6));
    // While the box has the focus its base colour is the focus colour.
    EXPECT_EQ(f.box.palette().color(QPalette::Base), QColor(1, 2, 3));

    struct Case {
        const char *name;
        bool enterAsTab, arrowsAsTab;
        int key;
        bool leaves;    // the focus goes to the next control
        int itemIndex;  // afterwards
    };
    // Enter and Down stay in the box unless the matching setting turns them into Tab; Down then
    // moves on without changing the item.
    const Case cases[] = {
        {"Enter stays", false, false, Qt::Key_Return, false, 0},
        {"Enter as Tab", true, false, Qt::Key_Return, true, 0},
        {"Down chooses", false, false, Qt::Key_Down, false, 1},
        {"Down as Tab", false, true, Qt::Key_Down, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.ui.InputSettings()->SetEnterAsTab(c.enterAsTab);
        f.ui.InputSettings()->SetArrowsAsTab(c.arrowsAsTab);
        // Each case starts from item 0 with the focus in the box, as the case before may have
        // moved both.
        f.box.SetItemIndex(0);
        f.box.setFocus();
        QTest::keyClick(&f.box, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(f.after.hasFocus(), c.leaves);
        EXPECT_EQ(f.box.ItemIndex(), c.itemIndex);
    }
    // The last case moved the focus away, so the base colour is the window colour again.
    EXPECT_EQ(f.box.palette().color(QPalette::Base), ColorToQColor(clWindow));

    int readOnlyChanges = 0;
    f.box.OnReadOnlyChange = [&readOnlyChanges](QObject *) { ++readOnlyChanges; };
    f.box.SetReadOnly(true);
    // Setting the same read-only state again fires no second event.
    f.box.SetReadOnly(true);
    EXPECT_EQ(readOnlyChanges, 1);
    // Read-only switches the base to the read-only colour.
    EXPECT_EQ(f.box.palette().color(QPalette::Base), QColor(4, 5, 6));
}

// ---------------------------------------------------------------------------------------------
// Labelled boxes

namespace {
// Checks the label shared by every labelled box: its parent and buddy, its place above or left of
// the box with a 3-pixel gap, and its enabled state.
template <typename Box>
void CheckLabelledBox(const char *name)
{
    SCOPED_TRACE(name);
    QWidget form;
    Box box(&form);
    form.resize(500, 200);
    form.show();
    // The caption is set before the move, so the label's size is final when its place is checked.
    box.EditLabel()->SetCaption(QStringLiteral("&Unit:"));
    box.move(120, 80);
    const QSize l = box.EditLabel()->size();
    // The label is a sibling of the box on the form, not its child.
    EXPECT_EQ(box.EditLabel()->parentWidget(), &form);
    EXPECT_EQ(box.EditLabel()->buddy(), &box);
    // Above the box at (120, 80), the label's top is 80 - height - 3.
    EXPECT_EQ(box.EditLabel()->pos(), QPoint(120, 80 - l.height() - 3));
    box.SetLabelPosition(lpLeft);
    EXPECT_EQ(box.EditLabel()->pos(), QPoint(120 - l.width() - 3, 80));
    // LeftIncl includes the label, so with the label on the left it is 120 - width - 3.
    EXPECT_EQ(box.LeftIncl(), 120 - l.width() - 3);
    box.setEnabled(false);
    // Disabling the box disables its label too.
    EXPECT_FALSE(box.EditLabel()->isEnabled());
}
} // namespace

TEST(LabeledComboBox, LabelFollowsEveryKindOfBox)
{
    // The time zone box reads the zone files when it is built, so the test zones are in place
    // first.
    TestZones zones;
    CheckLabelledBox<TKrvLabeledComboBox>("plain");
    CheckLabelledBox<TKrvLabeledTimeZoneComboBox>("time zone");
    CheckLabelledBox<TKrvLabeledDurationTypeComboBox>("duration unit");
    CheckLabelledBox<TKrvLabeledFontComboBox>("font");
    CheckLabelledBox<TKrvLabeledColorComboBox>("colour");

    // The labelled box is the box: chosen by keyboard as ever.
    BoxForm<TKrvLabeledDurationTypeComboBox> f;
    QTest::keyClick(&f.box, Qt::Key_End);
    EXPECT_EQ(f.box.DurationType(), dtMilliseconds);
    EXPECT_EQ(f.changes, 1);
}
