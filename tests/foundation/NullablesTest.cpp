/*
 * Tests the Nullable<T> wrapper. A default-made instance is null, and assigning a value or nullptr
 * sets or clears its flag. Reading a null through Value() or an implicit conversion throws
 * EKrvException with "Field is Null". The flag and the stored value are kept apart, so clearing
 * and restoring the flag brings the old value back, and each copy has its own flag. Comparisons
 * never throw: two nulls are equal, a null differs from every value and sorts before the smallest,
 * and NaN stays unordered except against null.
 */
#include "KrvNullables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <typeinfo>

namespace {
// The message and the exact class a null read raises: the plain library exception, not a
// conversion or math error, so handlers of those do not swallow it.
template <typename T>
void ExpectNullRead(const Nullable<T> &n)
{
    // The catch clause also takes derived classes, and the typeid check is what rules them out.
    try {
        (void)n.Value();
        ADD_FAILURE() << "reading a null value did not raise";
    } catch (const EKrvException &e) {
        EXPECT_EQ(typeid(e), typeid(EKrvException));
        EXPECT_EQ(e.Message(), QStringLiteral("Field is Null"));
    }
}
} // namespace

TEST(Nullables, DeclaredRecordIsNullAndReadingItRaises)
{
    NullableInteger n;
    EXPECT_TRUE(n.IsNull());
    EXPECT_FALSE(n.IsNotNull());
    ExpectNullRead(n);
    // The explicit cast and the pass to an int32 parameter both use the implicit conversion, and
    // each must raise just like Value().
    EXPECT_THROW((void)static_cast<std::int32_t>(n), EKrvException);
    EXPECT_THROW([](std::int32_t) {}(n), EKrvException);

    n = 0;
    EXPECT_TRUE(n.IsNotNull());
    EXPECT_EQ(n.Value(), 0);
    const std::int32_t v = n;
    EXPECT_EQ(v, 0);

    n = nullptr;
    EXPECT_TRUE(n.IsNull());
    ExpectNullRead(n);
}

TEST(Nullables, EveryInstantiationStartsNull)
{
    ExpectNullRead(NullableString());
    ExpectNullRead(NullableCardinal());
    ExpectNullRead(NullableInt64());
    ExpectNullRead(NullableUInt64());
    ExpectNullRead(NullableDouble());
    ExpectNullRead(NullableExtended());
    ExpectNullRead(NullableBoolean());
    ExpectNullRead(NullableDateTime());
}

TEST(Nullables, ZeroFalseAndEmptyTextAreValuesNotNull)
{
    NullableDouble d = 0; // a literal 0 is the number, never the null pointer
    EXPECT_TRUE(d.IsNotNull());
    EXPECT_EQ(d.Value(), 0.0);

    NullableBoolean b = false;
    EXPECT_TRUE(b.IsNotNull());
    EXPECT_FALSE(b.Value());

    // A default QString is Qt's null string, yet wrapping it gives a Nullable that is not null.
    // The wrapper's flag decides, not the QString's own null state, which is also why the last
    // check here and NullableString() == QString() come out unequal.
    NullableString s = QString();
    EXPECT_TRUE(s.IsNotNull());
    EXPECT_TRUE(s.Value().isEmpty());
    EXPECT_NE(s, nullptr);
    EXPECT_NE(s, NullableString());
}

TEST(Nullables, NullFlagKeepsTheValueField)
{
    // SetIsNull and SetIsNotNull set one flag in opposite senses: SetIsNotNull(false) makes the
    // value null and SetIsNull(false) makes it not null. Neither touches the INT64_MIN held
    // inside.
    NullableInt64 n = NullableInt64::Create(INT64_MIN);
    n.SetIsNull(true);
    ExpectNullRead(n);
    n.SetIsNotNull(true);
    EXPECT_EQ(n.Value(), INT64_MIN);
    n.SetIsNotNull(false);
    EXPECT_TRUE(n.IsNull());
    n.SetIsNull(false);
    EXPECT_EQ(n.Value(), INT64_MIN);

    n.SetValue(7);
    EXPECT_EQ(n.Value(), 7);
    const NullableInt64 copy = n;
    n = nullptr;
    EXPECT_EQ(copy.Value(), 7); // copies do not share the flag
}

TEST(Nullables, EqualityTreatsTwoNullsAsEqualAndNeverRaises)
{
    const NullableInteger null1, null2;
    const NullableInteger zero = 0, one = 1, otherOne = 1;
    EXPECT_TRUE(null1 == null2);
    EXPECT_FALSE(null1 != null2);
    EXPECT_FALSE(null1 == zero); // a null is not the value its field happens to hold
    EXPECT_TRUE(zero != null1);
    EXPECT_TRUE(one == otherOne);
    EXPECT_TRUE(zero != one);

    EXPECT_TRUE(null1 == nullptr);
    EXPECT_TRUE(nullptr == null1);
    EXPECT_FALSE(zero == nullptr);
    EXPECT_TRUE(nullptr != zero);

    EXPECT_TRUE(one == 1);
    EXPECT_TRUE(1 == one);
    EXPECT_TRUE(one != 2);
    // Comparing a null with a plain value never raises either. A null against 0 is simply unequal.
    EXPECT_FALSE(null1 == 0);
    EXPECT_TRUE(0 != null1);

    const NullableString text = QStringLiteral("abc");
    EXPECT_TRUE(text == QStringLiteral("abc"));
    EXPECT_TRUE(text != QStringLiteral("ABC"));
    EXPECT_FALSE(NullableString() == QString());
}

TEST(Nullables, NullOrdersBeforeEveryValue)
{
    // Null sits below INT32_MIN, so null < minimum holds even though no int32 value is smaller.
    // All four operators are checked per row so each stays consistent with the others.
    const NullableInteger null, minimum = INT32_MIN, zero = 0, one = 1;
    struct Case {
        const char *name;
        NullableInteger a, b;
        bool less, lessEqual, greater, greaterEqual;
    };
    // clang-format off
    const Case cases[] = {
        {"null vs null",       null,    null,    false, true,  false, true },
        {"null vs minimum",    null,    minimum, true,  true,  false, false},
        {"minimum vs null",    minimum, null,    false, false, true,  true },
        {"zero vs one",        zero,    one,     true,  true,  false, false},
        {"one vs zero",        one,     zero,    false, false, true,  true },
        {"one vs one",         one,     one,     false, true,  false, true },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a <= c.b, c.lessEqual);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a >= c.b, c.greaterEqual);
    }
    EXPECT_TRUE(null < INT32_MIN);
    EXPECT_TRUE(INT32_MIN > null);
    EXPECT_TRUE(one > 0);
    EXPECT_TRUE(0 < one);
    EXPECT_TRUE(NullableString(QStringLiteral("a")) < NullableString(QStringLiteral("b")));
    EXPECT_TRUE(NullableBoolean(false) < NullableBoolean(true));
}

TEST(Nullables, NotANumberIsUnorderedButNullStillOrders)
{
    // NaN fails every ordered comparison, as IEEE doubles do, yet null < nan still holds, so the
    // null rule does not rest on comparing the values.
    const NullableDouble nan = std::numeric_limits<double>::quiet_NaN(), one = 1.0, null;
    EXPECT_FALSE(nan < one);
    EXPECT_FALSE(nan >= one);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(null < nan);
    EXPECT_TRUE(std::isnan(static_cast<double>(nan)));
}
