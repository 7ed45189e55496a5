#include "town_features/task_manager.h"

void TaskManager::SetupTasks(int32_t) { ++setsDealt_; }
void TaskManager::LoadTasks() { ++loads_; }
void TaskManager::DisplayProgress() {}
void TaskManager::UpdateTasks(int32_t) {}
void TaskManager::ShowTasks() {}
void TaskManager::UpdateTasks(TaskType type) { counted_.push_back(type); }
