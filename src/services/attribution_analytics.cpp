#include "services/attribution_analytics.h"

#include <algorithm>

void AttributionAnalytics::IncreaseConversionValue(int32_t amount) {
    conversionValue = std::clamp(conversionValue + amount, 0, 63);
}
