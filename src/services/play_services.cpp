#include "services/play_services.h"

void PlayServices::AddScoreToLeaderBoard(int64_t) {}
void PlayServices::ShowLeaderboard() {}
void PlayServices::ShowAchievements() {}
