#pragma once
// Texts of the math table. Message numbers are the enumeration's ordinals; the texts live in
// strings/math.*.tsv, compiled into the library.

#include "KrvResourcesTable.h"

#include <cstdint>

enum TKrvResMath : std::uint8_t {
    rmAngleMagnitudeTooLarge, // 0 "Angle Magnitude Too Large"
    rmMustHaveAtLeast4Values, // 1 "Must have at Least 4 Values"
    rmMustHaveAtLeast1Value, // 2 "Must have at Least 1 Value"
    rmMustHaveAtLeast3Values, // 3 "Must have at Least 3 Values"
    rmMustHaveAtLeast2Values, // 4 "Must have at Least 2 Values"
    rmInvalidCharInBaseConversion, // 5 "Invalid character found during Base Conversion"
    rmBaseRange2To36, // 6 "Base must be in the range of 2 to 36"
    rmInvalidBinomialDistribution, // 7 "Invalid Binomial Distribution"
    rmInvalidBinomialCoefficient, // 8 "Invalid Binomial Coefficient"
    rmBinomialCoefficientOverflowed, // 9 "Binomial Coefficient Overflowed"
    rmCannotHaveMoreThan, // 10 "Cannot have more than "
    rmComplexDivisionByZero, // 11 "Complex Division by Zero"
    rmDecimalPlaces, // 12 " Decimal Places"
    rmDegreesOfFreedomMustBeGT0, // 13 "Degrees of Freedom must be > 0"
    rmDivisionByZero, // 14 "Division by Zero"
    rmDoesNotConverge, // 15 "Does Not Converge"
    rmInvalidExponentialDistribution, // 16 "Invalid Exponential Distribution"
    rmFactorialTooLarge, // 17 "Factorial Calculation cannot exceed 1754"
    rmInvalidHyperGeometricDistribution, // 18 "Invalid HyperGeometric Distribution"
    rmInt64Overflow, // 19 "Operation would cause an Int64 overflow"
    rmIntegerOverflow, // 20 "Operation would cause an Integer overflow"
    rmInvalidAngle, // 21 "Invalid Angle"
    rmInvalidEquation, // 22 "Invalid Equation"
    rmInvalidShift, // 23 "Invalid Shift"
    rmInvalidValue, // 24 "Invalid Value"
    rmInvalidXtoY, // 25 "Invalid XtoY"
    rmIPAddressComponentRange, // 26 "IP Address Components must be between 0 and 255"
    rmValueBelowLowerLimit, // 27 "Your entered Value is below the lower limit of"
    rmMedianNotFound, // 28 "Median Not Found"
    rmNotDefinedFor1, // 29 "Not Defined for 1"
    rmNotDefinedForThatValue, // 30 "Not Defined for that Value"
    rmInvalidPermutation, // 31 "Invalid Permutation"
    rmPermutationOverflowed, // 32 "Permutation Overflowed"
    rmInvalidPoissonDistribution, // 33 "Invalid Poisson Distribution"
    rmPowerInt64Overflow, // 34 "Power would cause Int64 overflow"
    rmQuartilesNotFound, // 35 "Quartiles Not Found"
    rmCannotHaveSameValue, // 36 "Cannot have Same Value"
    rmSquareRootOfNegative, // 37 "Square Root of Negative"
    rmErrorWithSocialSecurityNo, // 38 "Error with Social Security No"
    rmStdDevMustBeGT0, // 39 "Standard Deviation must be > 0"
    rmUInt64Overflow, // 40 "Operation would cause an UInt64 overflow"
    rmValueAboveUpperLimit, // 41 "Your entered Value is above the upper limit of"
    rmValueStrictly0To1, // 42 "Value must be strictly between 0 and 1"
    rmValue0To1Inclusive, // 43 "Value must be between 0 and 1 inclusive"
    rmValueMustBeStrictlyBetweenTiny, // 44 "Value must be strictly between 0.000002 and 0.999998"
    rmValueMustBeGE0, // 45 "Value must be >= 0"
    rmValueMustBeGT0, // 46 "Value must be > 0"
    rmValueMustBeLE1, // 47 "Value must be <= 1"
    rmValueMustBeLE0, // 48 "Value must be <= 0"
    rmValueMustBeLT0, // 49 "Value must be < 0"
    rmValueMustNotBe0, // 50 "Value must not be 0"
    rmCannotRaise0ToANegativePower, // 51 "Cannot Raise 0 to a Negative Power"
    rmDenominatorCannotBe0, // 52 "Denominator cannot be 0"
    rmAngleMustBeLessThanOrEqualToPi, // 53 "Angle must be less than or equal to Pi"
    rmInvalidSides, // 54 "Invalid Sides"
    rmLengthMustNotBeNegative, // 55 "Length must not be Negative"
    rmInvalidColumnNumber, // 56 "Invalid Column Number"
    rmInvalidRowNumber, // 57 "Invalid Row Number"
    rmCannotFindAngleWhenMagnitudeIsZero, // 58 "Cannot find Angle when Magnitude is Zero"
    rmMatrixIsEmpty, // 59 "Matrix is Empty"
    rmColumnsXNotRowsY, // 60 "Number of Columns in X does not equal\rthe Number of Rows in Y"
    rmMatrixContainsNegatives, // 61 "Matrix contains Negatives"
    rmMatrixContainsNonPositive, // 62 "Matrix contains values <= 0"
    rmRectangularMatrixRequired, // 63 "Rectangular Matrix Required"
    rmSquareMatrixRequired, // 64 "Square Matrix Required"
    rmMatrixContainsZeroes, // 65 "Matrix contains Zeroes"
    rmUnableToInvertTheMatrix, // 66 "Unable to Invert the Matrix"
    rmMustHaveTheSameDimensions, // 67 "Must have the Same Dimensions"
    rmVectorMustHaveMoreThan1Element, // 68 "Vector must have more than 1 Element"
    rmVectorMustHaveMoreThan2Elements, // 69 "Vector must have more than 2 Elements"
    rmVectorMustHaveMoreThan3Elements, // 70 "Vector must have more than 3 Elements"
    rmVectorIsEmpty, // 71 "Vector is Empty"
    rmVectorContainsNegatives, // 72 "Vector contains Negatives"
    rmVectorContainsNonPositive, // 73 "Vector contains values <= 0"
    rmVectorContainsZeroes, // 74 "Vector contains Zeroes"
    rmEast, // 75 "East"
    rmE, // 76 "E"
    rmInvalidLatitude, // 77 "Invalid Latitude"
    rmInvalidLongitude, // 78 "Invalid Longitude"
    rmLatitude, // 79 "Latitude"
    rmLongitude, // 80 "Longitude"
    rmNorth, // 81 "North"
    rmN, // 82 "N"
    rmSouth, // 83 "South"
    rmS, // 84 "S"
    rmWest, // 85 "West"
    rmW, // 86 "W"
    rmMeanMustBePositive, // 87 "Mean must be Positive"
    rmInvalidShape, // 88 "Invalid Shape"
    rmStandardDeviationMustBePositive, // 89 "Standard Deviation must be Positive"
    rmShapeTooSmall, // 90 "Shape Too Small"
    rmVectorEmpty, // 91 "Vector Empty"
    rmVectorTooSmall // 92 "Vector Too Small"
};
inline constexpr int TKrvResMathCount = 93;

class TKrvMathStrings;
using TKrvMathEvent = std::function<void(TKrvMathStrings *sender, TKrvLanguage language, TKrvResMath res, QString &value)>;

class TKrvMathStrings : public TKrvStringTable<TKrvMathStrings, TKrvResMath, TKrvResMathCount> {
public:
    TKrvMathStrings() : TKrvStringTable("math") {}
};

// The shared instance, created on first use and kept until the program ends.
TKrvMathStrings &TKrvMathStringsShared();
QString MathString(TKrvLanguage language, TKrvResMath res);
QString MathString(TKrvResMath res); // in DefaultLanguage
