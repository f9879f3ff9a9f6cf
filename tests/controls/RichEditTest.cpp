/*
 * Runs GoogleTest cases on a live window to check the rich edit: trimming blanks when focus
 * leaves, the Ctrl+N null state and its display text, keys governed by the shared UI control's
 * input settings, finding and clicking web addresses, and background and text colours per state.
 * Each test builds a fresh RichEditForm, whose constructor shows and activates the window and
 * focuses the edit so key and focus events reach it. Leave() moves focus on and drains the event
 * queue, so the edit's leave handling has run before anything is checked. The last test swaps in a
 * dark application palette and restores it before returning.
 */
#include "KrvWidgetsEdits.h"
#include "KrvWidgetsRichEdits.h"

#include "KrvFormattersComponents.h"
#include "KrvWidgetsComboBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <string>

namespace {

// A window with the rich edit between two line edits, shown and active so that focus and keys work.
struct RichEditForm {
    // Declared first so it is destroyed last: the member child widgets are destroyed before it and
    // detach from it, so the form never deletes them a second time.
    QWidget form;
    QLineEdit before{&form};
    TKrvRichEdit edit{&form};
    QLineEdit after{&form};
    TKrvUICtrl ui;
    // Counts OnNullChange calls; both entering and leaving the null state add one.
    int nullChanges = 0;
    RichEditForm()
    {
        before.setGeometry(0, 0, 100, 20);
        edit.setGeometry(0, 30, 300, 120);
        after.setGeometry(0, 160, 100, 20);
        edit.SetUICtrl(&ui);
        edit.OnNullChange = [this](QObject *) { ++nullChanges; };
        form.show();
        form.activateWindow();
        // Focus and hasFocus() only behave as the tests expect inside the active window, so every
        // later check depends on this wait succeeding.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        edit.setFocus();
    }
    void Leave()
    {
        after.setFocus();
        // The focus-out event is delivered here, and the edit trims its text while handling it.
        QApplication::processEvents();
    }
};

} // namespace

// Each row sets the options, leaves the edit and compares the text kept. For "trailing", leading
// trimming is off, so "  Notes \t\n\n" loses only the space, tab and line breaks at its end and
// keeps "  Notes". Read-only text is left as it was, and a null edit keeps an empty Text() and
// stays null.
TEST(RichEdit, LeavingTrimsBlanks)
{
    struct Case {
        const char *name;
        bool trimLeading;
        bool null;
        bool readOnly;
        const char *text;
        const char *kept;
    };
    // clang-format off
    const Case cases[] = {
        {"trailing",          false, false, false, "  Notes \t\n\n",  "  Notes"},
        {"both",              true,  false, false, " \n Notes \n",    "Notes"},
        {"inner blanks stay", true,  false, false, "a  b\n\nc ",      "a  b\n\nc"},
        {"read-only keeps",   true,  false, true,  " Notes ",         " Notes "},
        {"null keeps",        true,  true,  false, " Notes ",         ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RichEditForm f;
        f.edit.SetTrimLeading(c.trimLeading);
        f.edit.SetText(QString::fromLatin1(c.text));
        f.edit.SetReadOnly(c.readOnly);
        if (c.null)
            f.edit.SetNull(true);
        // Focus is set again so that Leave() causes a real focus-out after the options changed.
        f.edit.setFocus();
        f.Leave();
        EXPECT_EQ(f.edit.Text().toStdString(), c.kept);
        EXPECT_EQ(f.edit.Null(), c.null);
    }
}

TEST(RichEdit, CtrlNShowsTheNullTextAndTypingReplacesIt)
{
    RichEditForm f;
    f.edit.SetText(QStringLiteral("Old text"));
    QTest::keyClick(&f.edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(f.edit.Null());
    EXPECT_EQ(f.nullChanges, 1);
    // The null state shows the default display text while Text() stays empty and AsVariant()
    // returns an invalid QVariant.
    EXPECT_EQ(f.edit.toPlainText(), QStringLiteral("<empty>"));
    EXPECT_TRUE(f.edit.Text().isEmpty());
    EXPECT_FALSE(f.edit.AsVariant().isValid());
    EXPECT_TRUE(f.edit.AsNullable().IsNull());

    // The first typed key ends the null state, so the counter reaches two and the display text is
    // replaced, not appended to.
    QTest::keyClicks(&f.edit, QStringLiteral("New"));
    EXPECT_FALSE(f.edit.Null());
    EXPECT_EQ(f.nullChanges, 2);
    EXPECT_EQ(f.edit.Text(), QStringLiteral("New"));

    // Deleting the null text only ends the null state; a pasted text replaces it.
    f.edit.SetNull(true);
    // One Backspace clears the whole display text rather than one character of it.
    QTest::keyClick(&f.edit, Qt::Key_Backspace);
    EXPECT_FALSE(f.edit.Null());
    EXPECT_EQ(f.edit.toPlainText(), QString());
    f.edit.SetNull(true);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Pasting while null replaces the display text instead of inserting into it.
    f.edit.paste();
    EXPECT_EQ(f.edit.Text(), QStringLiteral("pasted"));

    // The formatter's active null text; read-only controls ignore Ctrl+N and pasting.
    TKrvFormatter formatter;
    formatter.NullSettings()->SetNullStr(QStringLiteral("(none)"));
    // Once a formatter is set, its null text is shown instead of the default.
    f.edit.SetFormatter(&formatter);
    f.edit.SetNull(true);
    EXPECT_EQ(f.edit.toPlainText(), QStringLiteral("(none)"));
    f.edit.SetText(QStringLiteral("kept"));
    // With the edit read-only, neither Ctrl+N nor paste() changes "kept".
    f.edit.SetReadOnly(true);
    QTest::keyClick(&f.edit, Qt::Key_N, Qt::ControlModifier);
    f.edit.paste();
    EXPECT_EQ(f.edit.Text(), QStringLiteral("kept"));
}

// The settings are changed on the shared UI control after the edit is linked; the edit reads them
// when each key arrives.
TEST(RichEdit, KeyboardConventionsFollowTheUIControl)
{
    RichEditForm f;
    f.edit.SetText(QStringLiteral("ab"));
    f.edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&f.edit, Qt::Key_Return);
    EXPECT_EQ(f.edit.Text(), QStringLiteral("ab\n"));
    EXPECT_TRUE(f.edit.hasFocus());

    // With Enter as Tab, Return moves focus forward instead of inserting a line break, and leaving
    // trims the break typed before.
    f.ui.InputSettings()->SetEnterAsTab(true);
    QTest::keyClick(&f.edit, Qt::Key_Return);
    EXPECT_TRUE(f.after.hasFocus());
    EXPECT_EQ(f.edit.Text(), QStringLiteral("ab")); // the line break was trailing: gone on leaving

    f.edit.setFocus();
    f.ui.InputSettings()->SetEscAsUndo(true);
    f.edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&f.edit, QStringLiteral("c"));
    EXPECT_EQ(f.edit.Text(), QStringLiteral("abc"));
    // With Esc as Undo, Escape takes back the typed "c".
    QTest::keyClick(&f.edit, Qt::Key_Escape);
    EXPECT_EQ(f.edit.Text(), QStringLiteral("ab"));

    f.ui.InputSettings()->SetArrowsAsTab(true);
    // The text is one line, so Up cannot move the cursor and, with arrows as Tab, moves focus back
    // to the previous control.
    QTest::keyClick(&f.edit, Qt::Key_Up);
    EXPECT_TRUE(f.before.hasFocus());
}

TEST(RichEdit, WebAddressesAreFoundAndOpened)
{
    struct Case {
        const char *text;
        const char *found; // "|"-separated
    };
    // clang-format off
    const Case cases[] = {
        {"See https://example.com/a?b=1.",              "https://example.com/a?b=1"},
        {"(www.example.org) and mailto:me@example.org", "www.example.org|mailto:me@example.org"},
        {"ftp://files.example.net/x, HTTP://Up.example", "ftp://files.example.net/x|HTTP://Up.example"},
        {"no www. here, nor http://, nor a.www.b",      ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QStringList found;
        for (const TKrvTextLink &link : FindTextLinks(QString::fromLatin1(c.text))) {
            found.append(link.Url);
            // Start and Length must cut exactly the address out of the source text.
            EXPECT_EQ(QString::fromLatin1(c.text).mid(link.Start, link.Length), link.Url);
        }
        EXPECT_EQ(found.join(u'|').toStdString(), c.found);
    }

    RichEditForm f;
    f.edit.SetReadOnly(true);
    f.edit.SetText(QStringLiteral("What's new: www.example.com/news"));
    ASSERT_EQ(f.edit.Links().size(), 1u);
    const TKrvTextLink link = f.edit.Links()[0];
    QTextCursor at(f.edit.document());
    // Three characters into the link; the point is moved one pixel right so it falls inside the
    // glyph instead of on its left edge.
    at.setPosition(link.Start + 3);
    const QPoint onLink = f.edit.cursorRect(at).center() + QPoint(1, 0);

    // A handler gets the address as written, selected in the text.
    QString handled;
    f.edit.OnURLClick = [&](QObject *, const QString &url) { handled = url; };
    QTest::mouseClick(f.edit.viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
    // The handler gets the address without an added scheme, and the whole link becomes the
    // selection.
    EXPECT_EQ(handled, QStringLiteral("www.example.com/news"));
    EXPECT_EQ(f.edit.textCursor().selectedText(), QStringLiteral("www.example.com/news"));

    // A click on plain text opens nothing.
    handled.clear();
    QTextCursor plain(f.edit.document());
    // Position 2 lies inside "What's", which is not part of any link.
    plain.setPosition(2);
    QTest::mouseClick(f.edit.viewport(), Qt::LeftButton, Qt::NoModifier, f.edit.cursorRect(plain).center() + QPoint(1, 0));
    EXPECT_TRUE(handled.isEmpty());
}

namespace {
// Receives URLs routed by QDesktopServices::setUrlHandler, which invokes the slot by name;
// Q_OBJECT and the moc file included at the end make "open" callable that way.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};
} // namespace

TEST(RichEdit, ClickWithoutHandlerOpensTheBrowser)
{
    UrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "open");
    RichEditForm f;
    f.edit.SetText(QStringLiteral("www.example.com"));
    ASSERT_EQ(f.edit.Links().size(), 1u);
    f.edit.ClickLink(f.edit.Links()[0]);
    ASSERT_EQ(sink.opened.size(), 1);
    EXPECT_EQ(sink.opened[0], QUrl(QStringLiteral("http://www.example.com")));
    // Removes the handler so no later code sends URLs to the sink after it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

TEST(RichEdit, BackgroundFollowsTheState)
{
    RichEditForm f;
    // Default state colours, compared against what the edit shows in each state.
    const TKrvColorValues d;
    f.Leave();
    EXPECT_EQ(f.edit.ColorShowing(), d.NormalColor);
    f.edit.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.edit.ColorShowing(), d.FocusColor);
    // The shown colour is also written into the palette's Base role, converted to a QColor.
    EXPECT_EQ(f.edit.palette().color(QPalette::Base), ColorToQColor(d.FocusColor));
    f.edit.SetReadOnly(true);
    // Read-only takes precedence over focus, which the edit still has.
    EXPECT_EQ(f.edit.ColorShowing(), d.ReadOnlyColor);
    f.ui.ColorSettings()->SetActive(false);
    // With state colours switched off the edit falls back to clWindow.
    EXPECT_EQ(f.edit.ColorShowing(), clWindow);
}

// Under a dark palette the light text would vanish on the pale focus and read-only colours: the
// rich edit and the combo box write dark text on them, and keep the light text on a dark field.
// The edits, combo boxes and rich edits share the state colours.
TEST(RichEdit, TextStaysReadableOnStateColoursUnderADarkPalette)
{
    // The palette is saved so it can be restored at the end; the inner block destroys all widgets
    // before that.
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Button, QColor(0x3F, 0x3F, 0x46));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
    QApplication::setPalette(dark);
    {
        RichEditForm f;
        TKrvComboBox box(&f.form);
        box.SetUICtrl(&f.ui);
        box.SetItems({QStringLiteral("Weekly")});
        box.setGeometry(0, 190, 150, 22);
        box.show();
        const auto readable = [](const QWidget &w, QPalette::ColorRole text, QPalette::ColorRole back) {
            // A contrast ratio of at least 3.0 counts as readable.
            return ColorContrast(w.palette().color(text), w.palette().color(back)) >= 3.0;
        };
        // A dark normal colour, so the unfocused fields stay dark and keep the palette's light
        // text.
        f.ui.ColorSettings()->SetNormalColor(RGBColor(0x1E, 0x1E, 0x1E));
        f.edit.setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(readable(f.edit, QPalette::Text, QPalette::Base));
        f.edit.SetReadOnly(true);
        EXPECT_TRUE(readable(f.edit, QPalette::Text, QPalette::Base));
        TKrvEdit line(&f.form);
        line.SetUICtrl(&f.ui);
        line.setGeometry(0, 220, 150, 22);
        line.show();
        line.SetReadOnly(true);
        EXPECT_TRUE(readable(line, QPalette::Text, QPalette::Base));
        box.setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(readable(box, QPalette::Text, QPalette::Base));
        EXPECT_TRUE(readable(box, QPalette::ButtonText, QPalette::Button));
        f.Leave();
        // After leaving, the box is back on its dark normal colour and has the palette's light
        // text again.
        EXPECT_EQ(box.palette().color(QPalette::Text), QColor(0xF0, 0xF0, 0xF0));
    }
    QApplication::setPalette(saved);
}

#include "RichEditTest.moc"
