#pragma once
#include <string>

// Numbers written the way players and analytics read them: whole values without a fraction
// ("2"), others in the fewest digits that read back to the same value ("1.5", "12.3").
namespace services {

// The shortest decimal text of `value` that reads back to the same double.
std::string ShortestText(double value);
// The shortest decimal text of `value` that reads back to the same float: a level time of
// 12.3f is written "12.3", not the double's "12.300000190734863".
std::string ShortestText(float value);

}  // namespace services
