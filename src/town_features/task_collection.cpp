/*
 * Loads the task lists from JSON and hands out tasks per stage. Load reads the text and Parse
 * checks it through Reader, giving back either a complete collection or null with `error` naming
 * the place and the problem. After that the collection is shared as const: GetTasks sets goals on
 * copies, and GetTaskDesc rebuilds a description from the wordings in `allTasks`.
 */
#include "town_features/task_collection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"
#include "town/town_assets.h"

using nlohmann::json;

namespace {

// LevelList returns a reference, so its empty answer has to be an object that outlives the call.
const std::vector<Task> kNone;

// Holds references to the caller's strings and is meant to live no longer than one Parse call.
struct Reader {
    const std::string& where;
    std::string& error;

    // Returns false so that a check can record its message and leave in one statement.
    bool Fail(const std::string& field, const std::string& problem) {
        error = where + ": " + field + " " + problem;
        return false;
    }

    // Checks the type before the description, because the type decides which words the wording
    // must contain. `out` is left untouched until both fields have the right form.
    bool ReadTask(const json& j, const std::string& field, Task& out) {
        if (!j.is_object()) return Fail(field, "must be an object with a type and a description");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string())
            return Fail(field + ".type", "must be the name of a task type");
        auto t = TaskTypeFromName(type->get<std::string>());
        if (!t) return Fail(field + ".type", "'" + type->get<std::string>() + "' is not a task type");
        auto d = j.find("description");
        if (d == j.end() || !d->is_string() || d->get<std::string>().empty())
            return Fail(field + ".description", "must be a text");
        out.type = *t;
        out.description = d->get<std::string>();
        // A wording without the words its translation replaces would stay in English everywhere.
        const std::string word = Task::ReplacedWord(out.type);
        // The search is case-sensitive: a buildHouse task worded "Build" is refused, while "BUILD"
        // passes.
        if (out.description.find(word) == std::string::npos)
            return Fail(field + ".description", "must contain \"" + word + "\" for a " +
                                                    TaskTypeName(out.type) +
                                                    " task, the words its translation replaces");
        return true;
    }

    bool ReadList(const json& root, const char* name, bool required, std::vector<Task>& out,
                  std::optional<size_t> exactly = std::nullopt) {
        auto it = root.find(name);
        // A missing optional list counts as success and leaves `out` as it was, which is empty for
        // a new collection.
        if (it == root.end()) return required ? Fail(name, "is missing") : true;
        if (!it->is_array()) return Fail(name, "must be a list of tasks");
        if (exactly && it->size() != *exactly)
            return Fail(name, "must have exactly " + std::to_string(*exactly) + " tasks, has " +
                                  std::to_string(it->size()));
        out.clear();
        for (size_t i = 0; i < it->size(); ++i) {
            Task task;
            // The field name carries the index, such as "level2[0]", so the message points at the
            // entry. A failure here leaves `out` partly filled, which does no harm because Parse
            // then drops the whole collection.
            if (!ReadTask((*it)[i], std::string(name) + "[" + std::to_string(i) + "]", task)) return false;
            out.push_back(std::move(task));
        }
        return true;
    }
};

}  // namespace

const std::vector<Task>& TaskCollection::LevelList(int32_t level) const {
    switch (level) {
        case 1:
            return level1;
        case 2:
            return level2;
        case 3:
            return level3;
        case 4:
            return level4;
        default:
            // Every stage past the fourth shares the fifth list; its goals still grow, because
            // Setup receives the real level. Level 0 and below have no tasks.
            return level > 4 ? level5 : kNone;
    }
}

std::vector<Task> TaskCollection::GetTasks(int32_t level, int32_t reqPopulation) const {
    // The list is copied on purpose: Setup writes the goal and text into each task, and the shared
    // templates must stay unchanged.
    std::vector<Task> tasks = LevelList(level);
    for (Task& t : tasks) t.Setup(level, reqPopulation);
    return tasks;
}

// The first wording of the type in `allTasks` is used with the goal passed in, not one worked out
// anew. The unnamed level argument has no effect, and a type without a wording gives no value.
std::optional<std::string> TaskCollection::GetTaskDesc(TaskType taskType, int32_t, int32_t num) const {
    for (const Task& t : allTasks)
        if (t.type == taskType) return t.GetDescription(taskType, num);
    return std::nullopt;
}

std::shared_ptr<const TaskCollection> TaskCollection::Parse(std::string_view text, const std::string& where,
                                                            std::string& error) {
    json root;
    try {
        // The last two arguments make the parser throw on bad input, which the catch below turns
        // into a message, and let the file contain comments.
        root = json::parse(text, nullptr, true, true);
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
        error = where + ": is not valid JSON (" + e.what() + ")";
        return nullptr;
    }
    Reader r{where, error};
    if (!root.is_object()) {
        r.Fail("the file", "must hold an object of task lists");
        return nullptr;
    }
    auto c = std::make_shared<TaskCollection>();
    // `allTasks` is read first because the stage lists are checked against it. The chain stops at
    // the first failure, so `error` keeps the message of that failure.
    if (!r.ReadList(root, "allTasks", true, c->allTasks) ||
        !r.ReadList(root, "areaTasks", false, c->areaTasks) ||
        !r.ReadList(root, "houseTasks", false, c->houseTasks) ||
        !r.ReadList(root, "otherTasks", false, c->otherTasks))
        return nullptr;
    std::vector<Task>* levels[] = {&c->level1, &c->level2, &c->level3, &c->level4, &c->level5};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "level" + std::to_string(i + 1);
        // Stage lists are required and must hold exactly `kTasksPerLevel` entries; a shorter or
        // longer one rejects the whole file.
        if (!r.ReadList(root, name.c_str(), true, *levels[i], kTasksPerLevel)) return nullptr;
        // A restart describes the stored tasks from allTasks alone.
        for (size_t k = 0; k < levels[i]->size(); ++k) {
            const TaskType t = (*levels[i])[k].type;
            // If level3 holds a population task but `allTasks` has none, GetTaskDesc could not
            // describe it later, so the file is refused now.
            if (std::none_of(c->allTasks.begin(), c->allTasks.end(),
                             [t](const Task& a) { return a.type == t; })) {
                r.Fail(name + "[" + std::to_string(k) + "].type",
                       std::string("'") + TaskTypeName(t) + "' has no wording in allTasks");
                return nullptr;
            }
        }
    }
    return c;
}

std::shared_ptr<const TaskCollection> TaskCollection::Load(const std::string& path, std::string& error) {
    auto text = brindle::AtomicFile::ReadText(path);
    if (!text) {
        error = path + ": cannot be read";
        return nullptr;
    }
    // The path also serves as the prefix of each parse message, so errors name the file they came
    // from.
    return Parse(*text, path, error);
}

std::string TaskCollection::DefaultPath() {
    return TownAssets::DefaultFolder() + "/town/tasks.json";
}
