// Content delivery into "PloverData.dat" and cross promotion over the stored content.
#include <algorithm>
#include <filesystem>

#include "platform/render/texture.h"
#include "platform/storage/atomic_file.h"
#include "plover/cross_promo.h"
#include "plover_fixture.h"

using namespace plover;
using namespace plover_test;
using brindle::Log;
using Content::ContentAsset;
using Content::LocalContent;

namespace {

// A 2x2 picture, so decoding it proves the bytes went through unchanged.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
    0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38,
    0x11, 0xa0, 0xf1, 0x1f, 0x84, 0x19, 0x60, 0x0c, 0x00, 0x4f, 0xf4, 0x08, 0xfd, 0x74, 0xfd,
    0xe3, 0x19, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Builds one entry of the document's content list. All values go in as strings, timestamps
// included, so the parsing of numbers is under test too. The file timestamp comes before the
// metadata one: Entry("a", "image", "a.png", 5, 2) means filets "5" and metats "2".
nlohmann::json Entry(const char* name, const char* type, const char* file, int filets, int metats = 1,
                     const char* url = "https://store.example/game", const char* limit = "3",
                     const char* validto = "0") {
    return {{"name", name},
            {"type", type},
            {"file", file},
            {"validto", validto},
            {"limit", limit},
            {"url", url},
            {"metats", std::to_string(metats)},
            {"filets", std::to_string(filets)}};
}

// Tests of content delivery share one rhythm: Put the files, Serve a document that lists them,
// StartAndLoad, then Next for another launch over the same data folder. What the first launch
// stored is therefore what the second one compares the new document with.
class ContentTest : public PloverTest {
protected:
    // Belongs to the test and not to the launch, so its hit counts add up across Next() until
    // ClearHits(). A count of 1 after two launches means the second launch did not fetch the file.
    ContentServer server;
    void SetUp() override {
        PloverTest::SetUp();
        UseServer(server);
    }
    // Replaces the whole configuration document, so entries left out of the new list are no longer
    // listed at the next start. A null content stands for a document without any.
    void Serve(nlohmann::json content) {
        server.Put(ContentServer::ConfigPath(), Document(nullptr, Meta({}), content).dump());
    }
    // Starts against the server and waits for the content to be in.
    void StartAndLoad() {
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may just follow from this one.
        ASSERT_EQ(Start(), true);
        ASSERT_TRUE(ContentReady());
    }
    // Keeps the data folder and the server's files but names the server again for the new launch,
    // as SetUp did for the first.
    void Next() {
        Relaunch();
        UseServer(server);
    }
    std::string DataFile() const { return dir.file("PloverData.dat"); }
    // Reads the file through a LocalContent of its own, so the answer is what reached the disk and
    // not what the running SDK holds in memory. The ids come in file order, which is why a test
    // that expects several has to sort them or compare only their number.
    std::vector<std::string> StoredIds() {
        std::vector<std::string> ids;
        LocalContent stored(DataFile());
        for (auto& a : stored.Assets()) ids.push_back(a.Id);
        return ids;
    }
};

// The stored file timestamp decides about a fetch. "one" stays at 1 over both launches, while
// "two" goes from 1 to 2.
TEST_F(ContentTest, ASecondStartDownloadsOnlyWhatChanged) {
    server.Put("/promo/one.png", std::string(kPng.begin(), kPng.end()));
    server.Put("/promo/two.png", "two-v1");
    Serve({Entry("one", "image", "promo/one.png", 1), Entry("two", "image", "promo/two.png", 1),
           Entry("crosspromo_film", "video", "promo/film.mp4", 1)});
    StartAndLoad();
    auto ids = StoredIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"crosspromo_film", "one", "two"}))
        << "downloads end in any order";
    ContentAsset one;
    ASSERT_TRUE(Plover::GetAsset("one", one));
    EXPECT_EQ(one.Bytes, kPng);
    // The film was not Put on the server either, yet its id is in the stored list above: a video
    // is kept as a description without bytes.
    EXPECT_EQ(server.Hits("/promo/film.mp4"), 0) << "videos are not fetched";

    Next();
    // New bytes on the server would go unnoticed by themselves. The filets raised from 1 to 2 in
    // the document below is what asks for them.
    server.Put("/promo/two.png", "two-v2");
    Serve({Entry("one", "image", "promo/one.png", 1), Entry("two", "image", "promo/two.png", 2),
           Entry("crosspromo_film", "video", "promo/film.mp4", 1)});
    StartAndLoad();
    // Totals over both launches: "one" was fetched in the first only, "two" once in each.
    EXPECT_EQ(server.Hits("/promo/one.png"), 1);
    EXPECT_EQ(server.Hits("/promo/two.png"), 2);
    ContentAsset two;
    ASSERT_TRUE(Plover::GetAsset("two", two));
    EXPECT_EQ(std::string(two.Bytes->begin(), two.Bytes->end()), "two-v2");
    EXPECT_EQ(two.FileTimestamp, 2);
}

// filets stays at 5 while metats rises from 1 to 2, so the two timestamps are seen to work
// independently: the address and limit are replaced and the bytes already stored are carried over.
TEST_F(ContentTest, ARisenMetaTimestampRefreshesTheDescriptionOnly) {
    server.Put("/a.png", "bytes-a");
    Serve({Entry("a", "image", "a.png", 5, 1, "https://old.example")});
    StartAndLoad();
    Next();
    Serve({Entry("a", "image", "a.png", 5, 2, "https://new.example", "9")});
    StartAndLoad();
    EXPECT_EQ(server.Hits("/a.png"), 1);
    ContentAsset a;
    // Taken from the file and not from Plover::GetAsset, which proves that the new description was
    // written back together with the old bytes.
    ASSERT_TRUE(LocalContent(DataFile()).GetAsset("a", a));
    EXPECT_EQ(std::string(a.Bytes->begin(), a.Bytes->end()), "bytes-a");
    EXPECT_EQ(a.TargetUrl, "https://new.example");
    EXPECT_EQ(a.ShowLimit, 9);
    EXPECT_EQ(a.MetaTimestamp, 2);
}

// The stored file follows the document's list and does not just grow: first one of two entries
// goes, then the last one.
TEST_F(ContentTest, AnEntryNoLongerListedIsDroppedFromTheFile) {
    server.Put("/a.png", "a");
    server.Put("/b.png", "b");
    Serve({Entry("a", "image", "a.png", 1), Entry("b", "image", "b.png", 1)});
    StartAndLoad();
    Next();
    Serve({Entry("b", "image", "b.png", 1)});
    StartAndLoad();
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"b"});
    Next();
    // With null content there is no download to wait for, so the test calls Start() alone and
    // expects the manager to be ready without running further frames.
    Serve(nullptr);
    ASSERT_EQ(Start(), true);
    EXPECT_TRUE(Plover::contentManager()->IsReady()) << "no content: ready during start-up";
    EXPECT_TRUE(StoredIds().empty());
}

// Content that can't be read must not stop a start-up. Each case plants a bad file, then expects a
// log line, one new download and a file that reads back normally.
TEST_F(ContentTest, AnUnreadableLocalFileStartsEmptyAndIsRebuilt) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    // The second case is valid CBOR whose root is an object instead of a list, and it is reported
    // by another message than the other two. The third is a list, but its one element carries
    // nothing except an Id.
    const Case cases[] = {
        {"torn", {0x9f, 0xa1, 0x62}, "Couldn't deserialize local content: "},
        {"something else", nlohmann::json::to_cbor(nlohmann::json{{"not", "a list"}}),
         "Couldn't load assets from "},
        {"an asset missing fields", nlohmann::json::to_cbor(nlohmann::json::array({{{"Id", "a"}}})),
         "Couldn't deserialize local content: "},
    };
    server.Put("/a.png", "a");
    Serve({Entry("a", "image", "a.png", 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The relaunch comes before the write, so the planted bytes are what the next start finds.
        // Clearing the hits makes the expected 1 a count for this case alone, since the server is
        // shared by the whole loop.
        Next();
        server.ClearHits();
        ASSERT_TRUE(brindle::AtomicFile::Write(DataFile(), c.bytes));
        Log::ClearCapture();
        StartAndLoad();
        EXPECT_TRUE(Log::Contains(c.logged));
        EXPECT_EQ(server.Hits("/a.png"), 1) << "everything is fetched again";
        EXPECT_EQ(StoredIds(), std::vector<std::string>{"a"});
    }
}

// Loading counts as finished when every download has ended, well or badly; otherwise the two
// failures here would keep StartAndLoad from ever passing.
TEST_F(ContentTest, FailedDownloadsAreNotStoredAndStillCounted) {
    server.Put("/ok.png", "ok");
    // The answer has a body as well as status 500. That body must not be stored as the asset's
    // bytes.
    server.Put("/broken.png", "no", 500);
    Serve({Entry("missing", "image", "nothing-here.png", 1), Entry("broken", "image", "broken.png", 1),
           Entry("ok", "image", "ok.png", 1)});
    StartAndLoad();
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"ok"});
    // One for the path the server does not have and one for the status 500.
    EXPECT_EQ(Log::Count("Failed while downloading file"), 2);
    ContentAsset none;
    EXPECT_FALSE(Plover::GetAsset("missing", none));
    EXPECT_TRUE(Log::Contains("Couldn't find an asset: missing"));
    // The document and its timestamps are unchanged. "missing" is fetched again because a failed
    // download left no stored entry to compare with, whereas "broken" fails a second time, which
    // makes two stored ids in the end.
    Next();
    server.Put("/nothing-here.png", "late");
    StartAndLoad();
    EXPECT_EQ(server.Hits("/nothing-here.png"), 2) << "tried again at the next launch";
    EXPECT_EQ(StoredIds().size(), 2u);
}

// Only plain relative paths are fetched. The entries try a parent folder, a leading slash, a full
// address, a host without scheme and a query, and the last one puts the odd text in its id instead
// of its path.
TEST_F(ContentTest, PathsFromTheDocumentNeverLeaveTheServerOrTheDataFolder) {
    server.Put("/fine/ok.png", "ok");
    server.Put("/secret.txt", "secret");
    Serve({Entry("up", "image", "../secret.txt", 1), Entry("abs", "image", "/secret.txt", 1),
           Entry("other", "image", "http://127.0.0.1:1/x.png", 1),
           Entry("host", "image", "//evil.example/x.png", 1), Entry("query", "image", "fine/ok.png?x=1", 1),
           Entry("../../escape", "image", "fine/ok.png", 1)});
    StartAndLoad();
    EXPECT_EQ(server.Hits("/secret.txt"), 0);
    // Five of the six entries: up, abs, other, host and query. The query is refused although the
    // same path without it is served and accepted in the last entry.
    EXPECT_EQ(Log::Count("Refused the content file path of "), 5);
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"../../escape"})
        << "an id is only a name inside the one file";
    // If an id were used as a file name, or a refused path were written after all, an extra entry
    // would show up in the data folder.
    for (const std::string& e : dir.entries())
        EXPECT_TRUE(e == "PloverData.dat" || e == "preferences.json") << e;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape"));
}

// Uses a manager directly, with neither a server nor any frames run, so whatever is raised must
// have been raised inside Process() itself.
TEST_F(ContentTest, OnlyVideosCompleteBeforeProcessReturns) {
    Content::ContentManager manager(
        std::vector<Config::ContentEntry>{{"crosspromo_a", Config::ContentType::Video, "a.mp4"}}, DataFile());
    bool raised = false;
    // Has to be connected before Process(): with only a video listed the signal comes during that
    // call, and a later handler would miss it.
    manager.OnContentDownloaded().Connect([&] { raised = true; });
    manager.Process();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(manager.IsReady());
    ASSERT_EQ(manager.GetAllAssets().size(), 1u);
    EXPECT_FALSE(manager.GetAllAssets()[0].Bytes.has_value());
}

// A round trip through Encode and the file with values that are easy to lose: the bytes 0 and 255,
// a negative timestamp and limit, an end date, and in the second asset no bytes at all and an
// empty address.
TEST_F(ContentTest, TheFileReadsBackEveryField) {
    ContentAsset a{"id",        Config::ContentType::Gif,
                   "p/a.gif",   std::vector<uint8_t>{0, 1, 255},
                   -5,          7,
                   "https://t", -1,
                   1900000000};
    ContentAsset b{"v", Config::ContentType::Video, "p/v.mp4", std::nullopt, 1, 2, "", 0, 0};
    ASSERT_TRUE(brindle::AtomicFile::Write(DataFile(), LocalContent::Encode({a, b})));
    LocalContent loaded(DataFile());
    ASSERT_EQ(loaded.Assets().size(), 2u);
    EXPECT_EQ(loaded.Assets()[0], a);
    EXPECT_EQ(loaded.Assets()[1], b);
    EXPECT_TRUE(Log::Contains("Loaded 2 assets from " + DataFile()));
    EXPECT_TRUE(Log::Contains("Asset type: Gif"));
    EXPECT_TRUE(Log::Contains("Asset bytes count: 3"));
}

// ---- cross promotion -------------------------------------------------------------------------

ContentAsset Video(const std::string& id, int limit, const std::string& url = "https://store.example/a",
                   int64_t validTo = 0, int64_t filets = 1, int64_t metats = 1) {
    // The members are set by position: both timestamps, file first, then the address, the limit
    // and the end date. The parameters above are in another order, with the limit ahead of the
    // address, so a change to either list needs care.
    return {id, Config::ContentType::Video, id + ".mp4", std::nullopt, filets, metats, url, limit, validTo};
}

// These tests mostly feed a CrossPromoManager by hand. The shows left are kept in the preference
// store under the asset's id, so they outlast both a manager and a Relaunch.
class CrossPromoTest : public PloverTest {
protected:
    // The handler is connected before the feeding because the signal comes from within
    // FeedWithAssets. It is expected even when no asset turns out to be a candidate, so callers
    // have to ask Ready() as well.
    std::unique_ptr<CrossPromo::CrossPromoManager> Feed(const std::vector<ContentAsset>& assets) {
        auto m = std::make_unique<CrossPromo::CrossPromoManager>();
        bool raised = false;
        m->OnInitialized().Connect([&] { raised = true; });
        m->FeedWithAssets(assets);
        EXPECT_TRUE(raised) << "raised in every case";
        return m;
    }
    // The default of -99 tells a counter that was never written from one that has run down to 0.
    int Counter(const std::string& id) {
        return brindle::PreferenceStore::Default().GetInt("ShowCounter_" + id, -99);
    }
};

// Each GetPromoData() spends one show, so a limit of 3 goes to 0 after three calls. The counter
// starts again from the limit only when a timestamp differs from the one last seen.
TEST_F(CrossPromoTest, ShowsRunOutAndComeBackWhenTheServerChangesThePromotion) {
    auto m = Feed({Video("crosspromo_a", 3)});
    ASSERT_TRUE(m->Ready());
    for (int i = 0; i < 3; ++i) ASSERT_NE(m->GetPromoData(), nullptr);
    EXPECT_EQ(Counter("crosspromo_a"), 0);
    EXPECT_TRUE(m->Ready()) << "it stays current for the rest of the run";
    Relaunch();
    EXPECT_FALSE(Feed({Video("crosspromo_a", 3)})->Ready()) << "no shows left at the next launch";
    struct Case {
        const char* name;
        int64_t filets, metats;
    };
    // The second case keeps filets at 2, the value the first case left behind, so only the rise of
    // metats from 1 to 5 can explain the refill.
    for (const Case& c : {Case{"file changed", 2, 1}, Case{"description changed", 2, 5}}) {
        SCOPED_TRACE(c.name);
        Relaunch();
        auto again = Feed({Video("crosspromo_a", 3, "https://store.example/a", 0, c.filets, c.metats)});
        EXPECT_TRUE(again->Ready());
        EXPECT_EQ(Counter("crosspromo_a"), 3);
        // Spends the refilled shows down to 0, so the next case can't find a 3 that was merely
        // left over.
        for (int i = 0; i < 3; ++i) again->GetPromoData();
    }
}

// A candidate is a video with the crosspromo_ prefix, a limit above 0 and an end date that is
// either 0 or still ahead.
TEST_F(CrossPromoTest, EndDatesAndPrefixesDecideTheCandidates) {
    const int64_t now = CrossPromo::CrossPromoManager::UnixNow();
    struct Case {
        const char* name;
        ContentAsset asset;
        bool candidate;
    };
    const Case cases[] = {
        {"no end date", Video("crosspromo_a", 1, "u", 0), true},
        {"ends later", Video("crosspromo_a", 1, "u", now + 3600), true},
        {"ended", Video("crosspromo_a", 1, "u", now - 1), false},
        {"no shows", Video("crosspromo_a", 0, "u", 0), false},
        {"not a promotion", Video("promo_a", 1, "u", 0), false},
        {"a picture",
         ContentAsset{"crosspromo_a", Config::ContentType::Image, "a.png", kPng, 1, 1, "u", 1, 0}, false},
    };
    // Nearly all cases use the id crosspromo_a with the same timestamps. Without emptying the
    // store, the single show spent in the first case would leave 0 and make the second one fail
    // for the wrong reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        brindle::PreferenceStore::Default().DeleteAll();  // each case a promotion never seen
        auto m = Feed({c.asset});
        EXPECT_EQ(m->Ready(), c.candidate);
        EXPECT_EQ(m->GetPromoData() != nullptr, c.candidate);
    }
}

// Promotions are retired by their target address: a click on crosspromo_a also takes crosspromo_b
// from 5 to 0, while crosspromo_c, which leads elsewhere, keeps its 5.
TEST_F(CrossPromoTest, AClickRetiresEveryPromotionWithTheSameTarget) {
    auto m = Feed({Video("crosspromo_a", 5, "https://store.example/same"),
                   Video("crosspromo_b", 5, "https://store.example/same"),
                   Video("crosspromo_c", 5, "https://store.example/other")});
    ASSERT_TRUE(m->Ready());
    // Built by the test and not taken from the manager, so the click can't depend on which
    // promotion happens to be current.
    CrossPromo::CrossPromoData sameTarget(Video("crosspromo_a", 5, "https://store.example/same"));
    m->CrossPromoAdClicked(&sameTarget);
    EXPECT_EQ(Counter("crosspromo_a"), 0);
    EXPECT_EQ(Counter("crosspromo_b"), 0);
    EXPECT_EQ(Counter("crosspromo_c"), 5);
    m->CrossPromoAdClicked(nullptr);
    EXPECT_TRUE(Log::Contains("Cross Promo Data in CrossPromoAdClicked function is null"));
    Relaunch();
    // Ten fresh managers give a retired promotion ten chances to be picked by mistake.
    for (int i = 0; i < 10; ++i) {
        auto next = Feed({Video("crosspromo_a", 5, "https://store.example/same"),
                          Video("crosspromo_b", 5, "https://store.example/same"),
                          Video("crosspromo_c", 5, "https://store.example/other")});
        ASSERT_TRUE(next->Ready());
        EXPECT_EQ(next->GetPromoData()->VideoAsset.Id, "crosspromo_c");
        // Puts back the show that GetPromoData() has just spent. With a limit of 5, crosspromo_c
        // would otherwise run out halfway through the ten rounds.
        brindle::PreferenceStore::Default().SetInt("ShowCounter_crosspromo_c", 5);
    }
}

// The still for crosspromo_abc is the asset crosspromostatic_abc. It must have the type Image and
// decode; in the other cases the frame is null and the promotion itself is still handed out.
TEST_F(CrossPromoTest, TheStillFrameIsTheImageOfTheSameName) {
    struct Case {
        const char* name;
        ContentAsset still;
        bool framed;
    };
    const Case cases[] = {
        {"an image",
         {"crosspromostatic_abc", Config::ContentType::Image, "abc.png", kPng, 1, 1, "", 0, 0},
         true},
        {"a gif under that id",
         {"crosspromostatic_abc", Config::ContentType::Gif, "abc.gif", kPng, 1, 1, "", 0, 0},
         false},
        {"bytes that are no picture",
         {"crosspromostatic_abc", Config::ContentType::Image, "abc.png", std::vector<uint8_t>{1, 2, 3}, 1, 1,
          "", 0, 0},
         false},
        {"another name",
         {"crosspromostatic_abd", Config::ContentType::Image, "abd.png", kPng, 1, 1, "", 0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        brindle::PreferenceStore::Default().DeleteAll();
        auto m = Feed({c.still, Video("crosspromo_abc", 2)});
        auto data = m->GetPromoData();
        ASSERT_NE(data, nullptr) << "the promotion shows with or without its still";
        ASSERT_EQ(data->StaticFrame != nullptr, c.framed);
        if (c.framed) EXPECT_EQ(data->StaticFrame->width(), 2);
    }
}

// The whole way through the SDK: the document is read, the still is downloaded, the content is fed
// to the promotion manager, and only then is readiness announced.
TEST_F(CrossPromoTest, TheSdkFeedsItsContentAndSaysWhenAPromotionIsReady) {
    ContentServer server;
    UseServer(server);
    server.Put("/p/still.png", std::string(kPng.begin(), kPng.end()));
    server.Put(ContentServer::ConfigPath(),
               Document(nullptr, Meta({}),
                        {Entry("crosspromo_x", "video", "p/x.mp4", 1, 1, "https://store.example/x", "2"),
                         Entry("crosspromostatic_x", "image", "p/still.png", 1)})
                   .dump());
    int ready = 0, content = 0;
    // Both connections are made before Start() so that no signal is missed. They are declared
    // after the counters they write to and are therefore cut before those go out of scope.
    brindle::ScopedConnection a = Plover::OnCrossPromoReady().Connect([&] { ++ready; });
    brindle::ScopedConnection b = Plover::OnContentDownloaded().Connect([&] { ++content; });
    ASSERT_EQ(Start(), true);
    ASSERT_TRUE(RunUntil([&] { return ready > 0; }));
    EXPECT_EQ(content, 1);
    EXPECT_TRUE(Plover::CrossPromoInitialized());
    auto data = Plover::GetPromoData();
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->StaticFrame, nullptr);
    Plover::CrossPromoAdClicked(data.get());
    // The limit of 2 had dropped to 1 with GetPromoData(), so the 0 comes from the click.
    EXPECT_EQ(Counter("crosspromo_x"), 0);
}

TEST_F(CrossPromoTest, WithoutAStartedSdkThePromotionCallsSayWhy) {
    EXPECT_FALSE(Plover::CrossPromoInitialized());
    EXPECT_EQ(Plover::GetPromoData(), nullptr);
    Plover::CrossPromoAdClicked(nullptr);
    EXPECT_EQ(Log::Count("Couldn't access CrossPromoManager, probably Plover is not initialized!"), 2);
}

}  // namespace

namespace {

// The sample server of assets/server/, served as it is by a plain static server.
TEST_F(PloverTest, TheSampleServerFolderServesAWholeStartUp) {
    httplib::Server files;
    ASSERT_TRUE(files.set_mount_point("/", std::string(BRINDLE_ASSETS_DIR) + "/server"));
    const int port = files.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop(), hence a thread of its own. The port is bound before
    // that, so it is known here, and the loop below waits until the server accepts requests.
    std::thread serving([&] { files.listen_after_bind(); });
    while (!files.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    PloverSettings::OverrideServer("http://127.0.0.1:" + std::to_string(port) + "/");
    int promoReady = 0;
    brindle::ScopedConnection c = Plover::OnCrossPromoReady().Connect([&] { ++promoReady; });
    // EXPECT and not ASSERT up to the join: leaving the test early would destroy a thread that is
    // still joinable, which ends the whole process.
    EXPECT_EQ(Start(), true);
    EXPECT_TRUE(RunUntil([&] { return promoReady > 0; }));
    files.stop();
    serving.join();
    for (const char* type : {"interstitial", "video"}) {
        auto networks = Plover::GetSupportedAdsNetworksForType(type);
        ASSERT_TRUE(networks) << type;
        EXPECT_EQ(networks->size(), 2u) << type;
    }
    EXPECT_TRUE(Plover::HasMetadataKey("interstitial_first_boot_later"));
    // The server has stopped by now, so the promotion and its still come from what the start-up
    // already loaded.
    auto promo = Plover::GetPromoData();
    ASSERT_NE(promo, nullptr);
    ASSERT_NE(promo->StaticFrame, nullptr) << "the still decodes";
    EXPECT_GT(promo->StaticFrame->width(), 100);
}

}  // namespace
