// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every label of the five windows shows its whole text inside its window's client area, measured with
// the font the label really gets on this machine, once the game's own fonts are registered.

#include "app/forms/game_windows.h"
#include "app/platform/game_fonts.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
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
