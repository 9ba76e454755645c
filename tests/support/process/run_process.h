// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program to its end, or kills it at a deadline, and keeps what it printed.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace gorlo::testkit {

struct ProcessResult {
    bool finished = false; // false: it could not start, did not end before the deadline, or crashed
    int exitCode = -1;
    QByteArray out; // with StandardError::InOutput, everything it printed
    QByteArray err;
    bool succeeded() const { return finished && exitCode == 0; }
    QString describe() const {
        return QStringLiteral("exit %1\nstdout:\n%2\nstderr:\n%3")
            .arg(finished ? QString::number(exitCode) : QStringLiteral("none"), QString::fromUtf8(out),
                 QString::fromUtf8(err));
    }
};

// Where what the program writes to its standard error goes.
enum class StandardError {
    Apart,    // to ProcessResult::err
    InOutput, // to ProcessResult::out, interleaved with the rest as it was printed
};

// `input` is the program's standard input, closed after these bytes. The deadline holds for the start,
// and again for the end.
inline ProcessResult
runProcess(const QString& program, const QStringList& arguments, int deadlineMs = 60000,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const QByteArray& input = {}, StandardError standardError = StandardError::Apart) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (standardError == StandardError::InOutput) {
        process.setProcessChannelMode(QProcess::MergedChannels);
    }
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(deadlineMs)) {
        result.err = process.errorString().toUtf8();
        return result;
    }
    if (!input.isEmpty()) {
        process.write(input);
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(deadlineMs)) {
        process.kill();
        process.waitForFinished();
    } else {
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace gorlo::testkit
