// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts a D-Bus signal, so that a caller waiting on the Shell wakes when it speaks rather than by
// asking it over and over.

#include <QObject>

namespace gorlo::testkit {

class SignalCounter : public QObject {
    Q_OBJECT

  public:
    int count() const { return count_; }

  public slots:
    void received() { ++count_; }

  private:
    int count_ = 0;
};

} // namespace gorlo::testkit
