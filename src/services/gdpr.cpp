#include "services/gdpr.h"

void GDPR::ShowGDPR() { shown_ = true; }
