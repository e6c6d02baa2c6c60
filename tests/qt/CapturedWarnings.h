// SPDX-License-Identifier: MIT
#pragma once
// Qt's warnings while a TCapturedWarnings lives, instead of on standard error: what a refused
// write says.
#include <QtGlobal>

#include <string>
#include <vector>

class TCapturedWarnings {
public:
    TCapturedWarnings() : FPrevious(qInstallMessageHandler(&Capture)) { Captured().clear(); }
    ~TCapturedWarnings() { qInstallMessageHandler(FPrevious); }
    TCapturedWarnings(const TCapturedWarnings&) = delete;
    TCapturedWarnings& operator=(const TCapturedWarnings&) = delete;

    const std::vector<std::string>& Lines() const { return Captured(); }

private:
    static std::vector<std::string>& Captured() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg) Captured().push_back(message.toStdString());
    }
    QtMessageHandler FPrevious;
};
