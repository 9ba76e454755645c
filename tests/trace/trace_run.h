// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a trace script in-process and hands back its lines.

#include "trace/trace_runner.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sstream>

namespace gorlo::testkit {

struct TraceRun {
    QStringList lines;
    int status = 0;
    QString errors;

    int count(const QString& line) const { return int(lines.count(line)); }
    QStringList cues() const { return lines.filter(QRegularExpression("^cue ")); }
    QStringList states() const { return lines.filter(QRegularExpression("^state ")); }
    // The lines strictly between the first line starting with `from` (at or after `start`) and the
    // next line starting with `to`.
    QStringList between(const QString& from, const QString& to, qsizetype start = 0) const {
        const qsizetype a = indexStartingWith(from, start);
        const qsizetype b = a < 0 ? -1 : indexStartingWith(to, a + 1);
        return b < 0 ? QStringList{} : lines.mid(a + 1, b - a - 1);
    }
    qsizetype indexStartingWith(const QString& prefix, qsizetype start = 0) const {
        for (qsizetype i = start; i < lines.size(); ++i) {
            if (lines[i].startsWith(prefix)) {
                return i;
            }
        }
        return -1;
    }
};

inline TraceRun runTrace(const QString& script) {
    std::istringstream in(script.toStdString());
    std::ostringstream out;
    std::ostringstream err;
    TraceRun run;
    run.status = gorlo::trace::runScript(in, out, err);
    const QString text = QString::fromStdString(out.str());
    run.lines = text.split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromStdString(err.str());
    return run;
}

} // namespace gorlo::testkit
