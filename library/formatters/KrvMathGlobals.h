#pragma once
// Small enumerations shared by the number conversions and the calculator.

#include <cstdint>

// How hexadecimal and binary texts are split into groups by spaces.
enum TKrvGrouping : std::uint8_t { egNone, egByte, egWord, egDWord };

// The unit of angles in the calculator.
enum TKrvAngleMode : std::uint8_t { amDegrees, amRadians, amGradiants };
