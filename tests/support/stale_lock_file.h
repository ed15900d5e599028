// A lock file as a lock-file scheme that trusts process ids leaves it behind when its owner
// is gone: it names a process id that the system has since given to another process, here
// this very process, which is alive. Written with Qt's own lock-file format and left in place.
#pragma once

#include "platform/named_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QString>

#include <string>

namespace testsupport {

// True when the file now stands where the named lock lives.
inline bool LeaveStaleLockFile(const std::string& name)
{
    const QString path = QString::fromStdString(NamedLock::PathFor(name));
    QByteArray content;
    {
        QLockFile lock(path);
        if (!lock.tryLock(0))
            return false;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        content = f.readAll();
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size() &&
           content.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
}

}  // namespace testsupport
