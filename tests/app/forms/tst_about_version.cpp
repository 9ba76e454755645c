// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About window tells the game's version, the project's own, whole and clear of the credits.

#include "app/forms/tform2.h"

#include <QLabel>
#include <QTest>

using namespace gorlo;

// Shows the About window, searches its labels for the project version string, then checks the
// found label's geometry against the window's rectangle and against each other label that has
// text.
class AboutVersionTest : public QObject {
    Q_OBJECT

  private slots:
    void aboutWindowShowsTheProjectVersion();
};

void AboutVersionTest::aboutWindowShowsTheProjectVersion() {
    TForm2 about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    const QString version = QStringLiteral(GORLO_PROJECT_VERSION);
    QLabel* shown = nullptr;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        // A substring match, so the label may hold other words around the version; with several
        // matches the last one found is kept.
        if (label->text().contains(version)) {
            shown = label;
        }
    }
    QVERIFY2(shown, "no label holds the version");
    QVERIFY(shown->isVisible());
    // A label's geometry is in its parent's coordinates, so this comparison holds for a label
    // placed directly in the window.
    QVERIFY2(about.rect().contains(shown->geometry()), "the version is cut off by the window's edge");
    for (QLabel* other : about.findChildren<QLabel*>()) {
        if (other != shown && !other->text().isEmpty()) {
            QVERIFY2(!other->geometry().intersects(shown->geometry()),
                     qPrintable("the version overlaps " + other->objectName()));
        }
    }
}

QTEST_MAIN(AboutVersionTest)
#include "tst_about_version.moc"
