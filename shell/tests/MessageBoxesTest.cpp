// The real message boxes, shown and answered as a user would answer them.
#include "shell/MessageBoxes.h"
#include "tests/support/ModalBoxAnswer.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// What a box shows, read off it while it is open.
struct Looks {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    bool onTop = false;
};

Looks LooksOf(QMessageBox& box)
{
    Looks looks{box.windowTitle(), box.text(), box.icon(), box.standardButtons()};
    if (box.defaultButton())
        looks.defaultButton = box.standardButton(box.defaultButton());
    if (box.escapeButton())
        looks.escapeButton = box.standardButton(box.escapeButton());
    looks.onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    return looks;
}

using Answer = std::function<void(QMessageBox&)>;

Answer Press(Qt::Key key)
{
    return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

Answer Click(QMessageBox::StandardButton button)
{
    return [button](QMessageBox& box) { box.button(button)->click(); };
}

// The warning before a write that cannot be undone: only an explicit OK
// goes on; Escape and Enter (Cancel is the default) both cancel.
TEST(QtMessageBoxesTest, ConfirmWarningGoesOnOnlyWhenOkIsChosen)
{
    struct Case {
        const char* what;
        Answer answer;
        bool ok;
    };
    const Case cases[] = {
        {"Escape", Press(Qt::Key_Escape), false},
        {"Enter", Press(Qt::Key_Return), false},
        {"Cancel", Click(QMessageBox::Cancel), false},
        {"OK", Click(QMessageBox::Ok), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Looks looks;
        ModalBoxAnswer answer([&](QMessageBox& box) {
            looks = LooksOf(box);
            c.answer(box);
        });
        QtMessageBoxes boxes;
        const bool ok =
            boxes.ConfirmWarning(nullptr, QStringLiteral("Warning"),
                                 QStringLiteral("Do you really want to write the OPT?"));
        ASSERT_TRUE(answer.Seen());
        EXPECT_FALSE(answer.LeftOpen());
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(looks.title, "Warning");
        EXPECT_EQ(looks.text, "Do you really want to write the OPT?");
        EXPECT_EQ(looks.icon, QMessageBox::Warning);
        EXPECT_EQ(looks.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(looks.defaultButton, QMessageBox::Cancel);
        EXPECT_EQ(looks.escapeButton, QMessageBox::Cancel);
        EXPECT_TRUE(looks.onTop);
    }
}

TEST(QtMessageBoxesTest, InformShowsTextAndOkOnlyWithoutAnIcon)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        Looks looks;
        ModalBoxAnswer answer([&](QMessageBox& box) {
            looks = LooksOf(box);
            QTest::keyClick(&box, key);
        });
        QtMessageBoxes().Inform(nullptr, MessageBoxes::ApplicationTitle(),
                                QStringLiteral("Max number of Cards!"));
        ASSERT_TRUE(answer.Seen());
        EXPECT_FALSE(answer.LeftOpen());
        EXPECT_EQ(looks.title, "Orvanta");
        EXPECT_EQ(looks.text, "Max number of Cards!");
        EXPECT_EQ(looks.icon, QMessageBox::NoIcon);
        EXPECT_EQ(looks.buttons, QMessageBox::Ok);
    }
}

// A dump's key, a tag's text or a board's answer quoted in a box is shown as
// the characters it is: markup in it puts no heading, link or image there.
TEST(QtMessageBoxesTest, TextQuotedFromAFileIsShownAsPlainTextInBothBoxes)
{
    const QString hostile =
        QStringLiteral("The dump was not loaded: a block named \"<h1 style='color:red'>Update</h1>"
                       "<a href='https://example.invalid'>here</a><img src='/etc/passwd'>\"");
    ASSERT_TRUE(Qt::mightBeRichText(hostile));
    const std::function<void(QtMessageBoxes&)> shows[] = {
        [&](QtMessageBoxes& boxes) { boxes.Inform(nullptr, QStringLiteral("Orvanta"), hostile); },
        [&](QtMessageBoxes& boxes) {
            boxes.ConfirmWarning(nullptr, QStringLiteral("Warning"), hostile);
        },
    };
    for (const auto& show : shows) {
        Qt::TextFormat format = Qt::RichText;
        QString text;
        ModalBoxAnswer answer([&](QMessageBox& box) {
            format = box.textFormat();
            text = box.text();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        QtMessageBoxes boxes;
        show(boxes);
        ASSERT_TRUE(answer.Seen());
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(text, hostile);
    }
}

} // namespace
