// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In the sanitized build, a block that a library keeps in a global for the whole run must not be
// reported as a leak when the library is unloaded before the program exits: the game's programs keep
// every module loaded. Each of them is checked as the toolkit uses it, a library of the program loading
// and unloading a module (a preloaded one here); programs that do not keep their modules, as controls,
// show the leak the check would otherwise report, from a module with no name.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class UnloadedModulesTest : public QObject {
    Q_OBJECT

  private slots:
    void blockHeldByUnloadedModule_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("preloaded");
        QTest::addColumn<bool>("leakReported");
        const QString holder = QStringLiteral(GORLO_HOLDER_MODULE);
        const QStringList version{QStringLiteral("--version")};
        QTest::newRow("gorlo") << QString(GORLO_PROGRAM) << version << true << false;
        QTest::newRow("gorlo-under-test") << QString(GORLO_UNDER_TEST) << version << true << false;
        QTest::newRow("a program that keeps its modules, unloading one itself")
            << QString(GORLO_KEEPS_MODULES) << QStringList{holder} << false << false;
        QTest::newRow("control: a program that unloads them, through a library")
            << QString(GORLO_UNLOADS_MODULES) << QStringList{} << true << true;
        QTest::newRow("control: a program that unloads them, itself")
            << QString(GORLO_UNLOADS_MODULES) << QStringList{holder} << false << true;
    }

    void blockHeldByUnloadedModule() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, preloaded);
        QFETCH(bool, leakReported);
        QProcess run;
        // The leak check's report goes to the test, not to the run's report folder: the controls' are
        // expected.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A preloaded library comes before the sanitizer's runtime, which would refuse to start.
        environment.insert("ASAN_OPTIONS", "detect_leaks=1:verify_asan_link_order=0");
        environment.insert("LSAN_OPTIONS", "exitcode=23");
        if (preloaded) {
            environment.insert("LD_PRELOAD", QStringLiteral(GORLO_PRELOADED_LOADER));
            environment.insert("GORLO_HOLDER_MODULE", QStringLiteral(GORLO_HOLDER_MODULE));
        }
        run.setProcessEnvironment(environment);
        run.start(program, arguments);
        QVERIFY(run.waitForFinished(60000));
        const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY2(errors.contains("LeakSanitizer") == leakReported, qPrintable(errors));
        QCOMPARE(run.exitCode(), leakReported ? 23 : 0);
        if (leakReported) {
            QVERIFY2(errors.contains("128 byte(s) leaked in 1 allocation(s)"), qPrintable(errors));
        }
    }
};

QTEST_GUILESS_MAIN(UnloadedModulesTest)
#include "tst_unloaded_modules.moc"
