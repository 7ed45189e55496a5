// The shell's model registry: an ordered list of models, found by class (a model of a derived
// class counts as its base class too). Duplicates are allowed.
#pragma once

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/engine/log.h"
#include "shell/core/base_model.h"
#include "shell/core/services_manager.h"

namespace Code::Core {

class ModelLocator {
public:
    void AddModel(std::shared_ptr<BaseModel> model) { _models.push_back(std::move(model)); }
    // Removes the first occurrence of that very object.
    void RemoveModel(const std::shared_ptr<BaseModel>& model) {
        auto it = std::find(_models.begin(), _models.end(), model);
        if (it != _models.end()) _models.erase(it);
    }

    // The first model, in list order, that is a T; null with "Couldn't find model by type: T".
    template <class T>
    std::shared_ptr<T> GetModel() const {
        for (const auto& m : _models)
            if (auto t = std::dynamic_pointer_cast<T>(m)) return t;
        brindle::Log::Error("Couldn't find model by type: " + ShortName<T>());
        return nullptr;
    }

    template <class T>
    std::vector<std::shared_ptr<T>> GetModelsOfType() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& m : _models)
            if (auto t = std::dynamic_pointer_cast<T>(m)) out.push_back(std::move(t));
        return out;
    }

    // Removes the models whose class is exactly T; those of classes derived from T stay.
    template <class T>
    void RemoveModelsOfType() {
        std::erase_if(_models,
                      [](const std::shared_ptr<BaseModel>& m) { return m && typeid(*m) == typeid(T); });
    }

    size_t count() const { return _models.size(); }

private:
    std::vector<std::shared_ptr<BaseModel>> _models;
};

}  // namespace Code::Core
