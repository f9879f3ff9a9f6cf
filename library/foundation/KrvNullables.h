#pragma once
// A value or nothing: what the edit controls exchange with their owners.
//
// The null mark is a text field, not a bool, so that a record that was merely declared (and
// default-constructed) is null: its mark is empty, and only the exact mark "N" means a value is
// present. The value field keeps whatever it last held while the record is null.
//
// Ordering: null sorts before every value and two nulls are equal, so ==, <, <= and friends form
// one consistent order (the same convention as std::optional). Comparisons never raise; only
// reading the value of a null record does.
//
//   Nullable<std::int32_t> n;     // null
//   n = 0;                        // not null, reads 0
//   n = nullptr;                  // null again
//   std::int32_t v = n;           // raises EKrvException "Field is Null"

#include "KrvDateTimeTypes.h"
#include "KrvExceptions.h"
#include "KrvResourcesGlobals.h"

#include <QString>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

template <typename T>
class Nullable {
public:
    Nullable() = default;
    Nullable(const T &value) : FValue(value), FNull(NotNullMark()) {}
    // A template so that a literal 0 converts to the value type, never to "null".
    template <typename P>
        requires std::same_as<P, std::nullptr_t>
    Nullable(P) {}

    static Nullable Create(const T &value) { return Nullable(value); }

    bool IsNull() const { return FNull != NotNullMark(); }
    bool IsNotNull() const { return FNull == NotNullMark(); }
    // Becoming not null keeps the value field as it is.
    void SetIsNull(bool value)
    {
        if (value)
            FNull.clear();
        else
            FNull = NotNullMark();
    }
    void SetIsNotNull(bool value) { SetIsNull(!value); }

    const T &Value() const
    {
        if (IsNull())
            throw EKrvException(GlobalString(rgFieldIsNull));
        return FValue;
    }
    void SetValue(const T &value)
    {
        FValue = value;
        FNull = NotNullMark();
    }

    operator T() const { return Value(); }

    friend bool operator==(const Nullable &a, const Nullable &b)
    {
        if (a.IsNotNull() && b.IsNotNull())
            return a.FValue == b.FValue;
        return a.IsNull() == b.IsNull();
    }
    template <typename P>
        requires std::same_as<P, std::nullptr_t>
    friend bool operator==(const Nullable &a, P)
    {
        return a.IsNull();
    }
    // A plain value compares as a not-null record holding it (a null record equals no value).
    template <typename U>
        requires(!std::same_as<U, Nullable> && !std::same_as<U, std::nullptr_t> && std::equality_comparable_with<T, U>)
    friend bool operator==(const Nullable &a, const U &b)
    {
        return a.IsNotNull() && a.FValue == b;
    }

    friend std::partial_ordering operator<=>(const Nullable &a, const Nullable &b)
    {
        if (a.IsNull() || b.IsNull())
            return b.IsNull() <=> a.IsNull(); // null before every value
        return Order(a.FValue, b.FValue);
    }
    template <typename U>
        requires(!std::same_as<U, Nullable> && !std::same_as<U, std::nullptr_t> && std::totally_ordered_with<T, U>)
    friend std::partial_ordering operator<=>(const Nullable &a, const U &b)
    {
        if (a.IsNull())
            return std::partial_ordering::less;
        return Order(a.FValue, b);
    }

private:
    static QString NotNullMark() { return QStringLiteral("N"); }

    // Built from < and == so that types without <=> (QString in Qt 6.4) order too; NaN is unordered.
    template <typename L, typename R>
    static std::partial_ordering Order(const L &l, const R &r)
    {
        if (l < r)
            return std::partial_ordering::less;
        if (r < l)
            return std::partial_ordering::greater;
        if (l == r)
            return std::partial_ordering::equivalent;
        return std::partial_ordering::unordered;
    }

    T FValue{};
    QString FNull;
};

// The instantiations the edit controls use; the calendar types (reference date, reference
// date-time) are instantiated where those types are declared.
using NullableString = Nullable<QString>;
using NullableInteger = Nullable<std::int32_t>;
using NullableCardinal = Nullable<std::uint32_t>;
using NullableInt64 = Nullable<std::int64_t>;
using NullableUInt64 = Nullable<std::uint64_t>;
using NullableDouble = Nullable<double>;
using NullableExtended = Nullable<Extended>;
using NullableBoolean = Nullable<bool>;
using NullableDateTime = Nullable<TDateTime>; // the same type as NullableDouble
