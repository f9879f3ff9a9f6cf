#pragma once
// The library reports bad input by raising EConvertError with a fixed text; this checks a call
// raises exactly that.

#include "KrvExceptions.h"

#include <QString>
#include <gtest/gtest.h>

template <typename Call>
void ExpectConvertError(Call &&call, const QString &message)
{
    try {
        call();
        ADD_FAILURE() << "no EConvertError";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), message);
    }
}
