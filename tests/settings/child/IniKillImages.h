#pragma once
// The two configuration files the kill test's writer alternates between: large enough that a
// write takes many system calls, and different in every line, so any mix of the two shows.

#include <QByteArray>

namespace inikill {

inline QByteArray Image(int which)
{
    QByteArray text;
    for (int s = 0; s < 40; ++s) {
        text.append("[Section").append(QByteArray::number(s)).append("]\n");
        for (int k = 0; k < 100; ++k) {
            text.append("Key").append(QByteArray::number(k)).append(which ? "=new value " : "=old value ");
            text.append(QByteArray::number(s * 1000 + k)).append('\n');
        }
    }
    return text;
}

} // namespace inikill
