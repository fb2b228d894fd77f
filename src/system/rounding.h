#pragma once

#include <cmath>

// The one rounding rule of the program's conversions: to the nearest whole
// number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4), as the number
// conversions the settings and records were first written with do. The
// result stays a double so that callers check its range before narrowing it.
inline double roundHalfEven(double value)
{
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    return std::nearbyint(value);
}
