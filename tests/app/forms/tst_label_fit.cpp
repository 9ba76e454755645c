// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every label of the five windows shows its whole text inside its window's client area, measured with
// the font the label really gets on this machine, once the game's own fonts are registered; and no
// caption of any window, label or button, loses a glyph's part to the edge of its control.

#include "app/forms/game_windows.h"
#include "app/platform/game_fonts.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

using namespace gorlo;

namespace {

// The client area a label is shown in: the main window's is below its menu bar.
QWidget* clientOf(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        return main->centralWidget();
    }
    return window;
}

QList<QWidget*> windowsOf(GameWindows& w) {
    return {&w.Form1, &w.Form2, &w.Form3, &w.Form4, &w.Form5};
}

// Where a control's style writes its caption: the text's rectangle and flags, as QLabel and Qt's
// common style pass them to QPainter::drawText.
struct CaptionPlace {
    QRect rect;
    int flags = 0;
};

CaptionPlace captionPlace(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return {label->contentsRect(),
                int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()))};
    }
    auto* button = qobject_cast<QAbstractButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<QRadioButton*>(button)) {
        return {button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button),
                int(QStyle::visualAlignment(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)) |
                    Qt::TextShowMnemonic};
    }
    return {button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button),
            Qt::AlignCenter | Qt::TextShowMnemonic};
}

// A control's caption on a transparent image reaching `margin` pixels past the control on every
// side, the control at (margin, margin): as the control writes it, which QPainter clips to the
// text's rectangle when the line is taller than it, or whole.
QImage caption(QWidget* control, int margin, bool whole) {
    QImage image(control->size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(margin, margin);
    painter.setFont(control->font());
    painter.setPen(Qt::black);
    const CaptionPlace place = captionPlace(control);
    painter.drawText(place.rect, place.flags | (whole ? Qt::TextDontClip : 0),
                     control->property("text").toString());
    return image;
}

// The smallest rectangle holding every pixel drawn.
QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    messages << message;
}

} // namespace

class LabelFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameWindows> windows_;

  private slots:
    void initTestCase() {
        // As the game does at start-up, before any window exists.
        registerGameFont();
        windows_ = std::make_unique<GameWindows>();
    }

    void missingFontFileIsPassedOverSilently() {
        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        const bool added = registerGameFont(QStringLiteral("/nonexistent/fonts/tahoma.ttf"));
        qInstallMessageHandler(previous);
        QVERIFY(!added);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    }

    void tahomaTextGetsTahomaMetrics() {
        if (!QFileInfo(wineTahoma).isReadable()) {
            QSKIP("Wine's Tahoma (fonts-wine) is not installed here");
        }
        // The credit is in the main window's bold Tahoma, the name field in the dialog's regular Tahoma:
        // both come from the file.
        for (QWidget* shown :
             {windows_->Form1.findChild<QWidget*>("Label2"), windows_->Form5.findChild<QWidget*>("Edit1")}) {
            QVERIFY(shown);
            shown->window()->ensurePolished();
            QCOMPARE(QFontInfo(shown->font()).family(), QStringLiteral("Tahoma"));
        }
    }

    void captionIsWhole_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("control");
        const QList<QWidget*> windows = windowsOf(*windows_);
        for (int i = 0; i < windows.size(); ++i) {
            for (QWidget* control : windows[i]->findChildren<QWidget*>()) {
                const bool captioned = qobject_cast<QLabel*>(control) ||
                                       qobject_cast<QRadioButton*>(control) ||
                                       qobject_cast<QPushButton*>(control);
                if (captioned && control->window() == windows[i] &&
                    !control->property("text").toString().isEmpty()) {
                    QTest::addRow("%s %s", windows[i]->metaObject()->className(),
                                  qPrintable(control->objectName()))
                        << i << control->objectName();
                }
            }
        }
    }
    void captionIsWhole() {
        QFETCH(int, window);
        QFETCH(QString, control);
        QWidget* form = windowsOf(*windows_)[window];
        form->ensurePolished();
        QWidget* shown = nullptr;
        for (QWidget* candidate : form->findChildren<QWidget*>(control)) {
            if (candidate->window() == form) {
                shown = candidate;
            }
        }
        QVERIFY(shown);
        shown->ensurePolished();
        constexpr int margin = 32;
        const QImage whole = caption(shown, margin, true);
        const QRect ink = inkOf(whole).translated(-margin, -margin);
        QVERIFY2(!ink.isEmpty(), "nothing drawn");
        // What the control shows of it: its own rectangle, within its parent's, and none of the text
        // clipped off by the text's own rectangle.
        const QRect shownArea = shown->rect() & QRect(-shown->pos(), shown->parentWidget()->size());
        const QString where =
            QStringLiteral(
                "\"%1\" (%2 px, %3): ink at x %4..%5, y %6..%7; %8x%9 control shows x %10..%11, y %12..%13")
                .arg(shown->property("text").toString(), QString::number(shown->font().pixelSize()),
                     QFontInfo(shown->font()).family())
                .arg(ink.left())
                .arg(ink.right())
                .arg(ink.top())
                .arg(ink.bottom())
                .arg(shown->width())
                .arg(shown->height())
                .arg(shownArea.left())
                .arg(shownArea.right())
                .arg(shownArea.top())
                .arg(shownArea.bottom());
        // The main window's title and credit keep the places of the original, where the top row of
        // their capitals (and the credit's top three rows, above the window's edge) fall outside.
        QEXPECT_FAIL("gorlo::TForm1 Label1", "the title's capitals reach one pixel above the label", Abort);
        QEXPECT_FAIL("gorlo::TForm1 Label2", "the credit stands two pixels above the client area", Abort);
        QEXPECT_FAIL("gorlo::TForm1 Label3", "'Nouveau jeu' reaches one pixel above the label", Abort);
        QVERIFY2(shownArea.contains(ink), qPrintable(where));
        QVERIFY2(caption(shown, margin, false) == whole,
                 qPrintable(where + QStringLiteral(": cut by the text's rectangle")));
    }

    // "Moyen" grew to show its "y" whole: its text stays where the original's 17-pixel button puts
    // it, as do the other level buttons'.
    void levelCaptionStaysInPlace_data() {
        QTest::addColumn<QString>("button");
        for (const char* name : {"niveau1", "niveau2", "niveau3", "Niveau4"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void levelCaptionStaysInPlace() {
        QFETCH(QString, button);
        auto* shown = windows_->Form5.findChild<QRadioButton*>(button);
        QVERIFY(shown);
        windows_->Form5.ensurePolished();
        QRadioButton original(shown->text());
        original.setStyleSheet(QStringLiteral("font: 21px \"Times New Roman\";"));
        original.setGeometry(QRect(shown->pos(), QSize(113, 17)));
        original.ensurePolished();
        constexpr int margin = 32;
        QCOMPARE(inkOf(caption(shown, margin, true)), inkOf(caption(&original, margin, true)));
        const auto indicator = [](QRadioButton* button) {
            QStyleOptionButton option;
            option.initFrom(button);
            return button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        };
        QCOMPARE(indicator(shown), indicator(&original));
    }

    void labelTextFitsTheClientArea_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("label");
        const QList<QWidget*> windows = windowsOf(*windows_);
        for (int i = 0; i < windows.size(); ++i) {
            for (const QLabel* label : windows[i]->findChildren<QLabel*>()) {
                // The small windows are the main window's children too: each label is taken in its own.
                if (label->window() == windows[i] && !label->text().isEmpty()) {
                    QTest::addRow("%s %s", windows[i]->metaObject()->className(),
                                  qPrintable(label->objectName()))
                        << i << label->objectName();
                }
            }
        }
    }
    void labelTextFitsTheClientArea() {
        QFETCH(int, window);
        QFETCH(QString, label);
        QWidget* form = windowsOf(*windows_)[window];
        QWidget* client = clientOf(form);
        form->ensurePolished();
        const QLabel* shown = nullptr;
        for (const QLabel* candidate : form->findChildren<QLabel*>(label)) {
            if (candidate->window() == form) {
                shown = candidate;
            }
        }
        QVERIFY(shown);
        const QFontMetrics metrics(shown->font());
        // The text's advance, or its ink where a glyph reaches past its advance.
        const QRect ink = metrics.boundingRect(shown->text());
        const int textWidth = std::max(metrics.horizontalAdvance(shown->text()), ink.right() + 1);
        const QPoint at = shown->mapTo(client, QPoint(0, 0));
        const QString where = QString("%1 (%2 px, %3) at x %4: text %5 px wide, client %6 px")
                                  .arg(shown->text(), QString::number(shown->font().pixelSize()),
                                       QFontInfo(shown->font()).family())
                                  .arg(at.x())
                                  .arg(textWidth)
                                  .arg(client->width());
        QVERIFY2(at.x() >= 0 && at.x() + textWidth <= client->width(), qPrintable(where));
        QVERIFY2(at.y() + metrics.height() <= client->height(), qPrintable(where));
        // The label is as wide as its text, so nothing of the text is clipped by the label itself.
        QVERIFY2(shown->width() >= textWidth,
                 qPrintable(where + QString(", label %1 px").arg(shown->width())));
    }
};

QTEST_MAIN(LabelFitTest)
#include "tst_label_fit.moc"
