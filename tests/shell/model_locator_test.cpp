/*
 * Checks the lookup rules of a list of shared models. Finding accepts a class and its subclasses
 * and takes the earliest match, removal by type asks for the exact class, and removal of a model
 * goes by identity. A failed single lookup also writes a log line.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "shell/core/model_locator.h"

using namespace brindle;
using namespace Code::Core;

namespace {

class GameModel : public BaseModel {};
class SettingsModel : public BaseModel {};
class SpecialSettingsModel : public SettingsModel {};

class ModelLocatorTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    ModelLocator models;
};

TEST_F(ModelLocatorTest, AMissGivesNullAndNamesTheClass) {
    EXPECT_EQ(models.GetModel<GameModel>(), nullptr);
    EXPECT_TRUE(Log::Contains("Couldn't find model by type: GameModel"));
}

TEST_F(ModelLocatorTest, FindsTheFirstModelThatIsOfTheClassOrDerivedFromIt) {
    auto special = std::make_shared<SpecialSettingsModel>();
    auto plain = std::make_shared<SettingsModel>();
    auto game = std::make_shared<GameModel>();
    models.AddModel(game);
    models.AddModel(special);
    models.AddModel(plain);
    models.AddModel(special);  // duplicates are allowed
    // The list is game, special, plain, special. The subclass object wins because it was added
    // before the plain one, not because it fits better.
    EXPECT_EQ(models.GetModel<SettingsModel>(), special);
    EXPECT_EQ(models.GetModel<GameModel>(), game);
    EXPECT_EQ(models.GetModelsOfType<SettingsModel>(),
              (std::vector<std::shared_ptr<SettingsModel>>{special, plain, special}));
    EXPECT_FALSE(Log::Contains("Couldn't find model"));
}

TEST_F(ModelLocatorTest, RemovingByTypeTakesOnlyThatExactClassAndRemovingAModelItsFirstOccurrence) {
    auto special = std::make_shared<SpecialSettingsModel>();
    auto plain = std::make_shared<SettingsModel>();
    models.AddModel(plain);
    models.AddModel(special);
    models.AddModel(plain);
    models.RemoveModelsOfType<SettingsModel>();
    EXPECT_EQ(models.GetModelsOfType<SettingsModel>(), (std::vector<std::shared_ptr<SettingsModel>>{special}))
        << "a subclass stays, and GetModel still finds it";
    EXPECT_EQ(models.GetModel<SettingsModel>(), special);

    models.AddModel(special);
    // The list held special twice, so taking out one occurrence leaves a count of 1.
    models.RemoveModel(special);
    EXPECT_EQ(models.count(), 1u);
    // A fresh object of the same class is no match, since the pointers differ.
    models.RemoveModel(std::make_shared<SpecialSettingsModel>());  // never added: nothing happens
    EXPECT_EQ(models.count(), 1u);
}

}  // namespace
