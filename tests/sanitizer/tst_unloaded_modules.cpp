// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In the sanitized build, a block that a library keeps in a global for the whole run must not be
// reported as a leak when the library is unloaded before the program exits: the game's programs keep
// every module loaded. The same program without that, as a control, shows the leak the check would
// otherwise report, from a module with no name.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class UnloadedModulesTest : public QObject {
    Q_OBJECT

  private slots:
    void blockHeldByUnloadedModule_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("leakReported");
        QTest::newRow("modules kept loaded, as the game's programs") << QString(GORLO_KEEPS_MODULES) << false;
        QTest::newRow("modules unloaded (control)") << QString(GORLO_UNLOADS_MODULES) << true;
    }

    void blockHeldByUnloadedModule() {
        QFETCH(QString, program);
        QFETCH(bool, leakReported);
        QProcess run;
        // The leak check's report goes to the test, not to the run's report folder: the control's is
        // expected.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", "detect_leaks=1");
        environment.insert("LSAN_OPTIONS", "exitcode=23");
        run.setProcessEnvironment(environment);
        run.start(program, {QStringLiteral(GORLO_HOLDER_MODULE)});
        QVERIFY(run.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(errors.contains("LeakSanitizer"), leakReported);
        QCOMPARE(run.exitCode(), leakReported ? 23 : 0);
        if (leakReported) {
            QVERIFY2(errors.contains("128 byte(s) leaked in 1 allocation(s)"), qPrintable(errors));
        }
    }
};

QTEST_GUILESS_MAIN(UnloadedModulesTest)
#include "tst_unloaded_modules.moc"
