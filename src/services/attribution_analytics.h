// Wrapper of the install-attribution SDK; keeps the advertising conversion value in 0..63.
#pragma once

#include <cstdint>

#include "toolkit/common_patterns/singleton_component.h"

class AttributionAnalytics : public SingletonComponent<AttributionAnalytics> {
public:
    int32_t conversionValue = 0;
    void IncreaseConversionValue(int32_t amount);
};
