// Cross-promotion: media downloaded once into the data folder, shown from there, the video
// decoded to its last frame; broken or unsafe media never count as downloaded.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/ads_fixture.h"
#include "ads/promotion/ui_load_texture.h"
#include "ads/promotion/video_downloader.h"
#include "platform/audio/audio.h"
#include "platform/device/android_native_constants.h"
#include "platform/device/application.h"
#include "platform/graphics/texture.h"
#include "platform/video/video_player.h"
#include "support/loopback_http.h"
#include "support/make_clip.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace fs = std::filesystem;

namespace {
// Encodes a w by h RGB picture in memory with every colour byte set to shade. Equal arguments give
// equal bytes, so a test can serve one call's result and compare the stored file with a second
// call.
std::string png(int w, int h, uint8_t shade) {
    std::vector<uint8_t> px(size_t(w) * h * 3, shade);
    std::string out;
    // The encoder may hand over its output in pieces, so the callback appends instead of
    // assigning. The last argument is the row stride in bytes, three for each pixel.
    stbi_write_png_to_func([](void* ctx, void* data, int n) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), n); },
                           &out, w, h, 3, px.data(), w * 3);
    return out;
}

// A file that cannot be opened reads as an empty string, so comparing the result with known
// content also proves that the file exists.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Promotion : public AdsFixture {
protected:
    std::vector<std::string> statuses() const {
        std::vector<std::string> s;
        // The statuses keep the order in which the events arrived, so a test can compare the whole
        // list and pin the order too.
        for (auto& [n, f] : events)
            if (n == "CrossPromotion") s.push_back(f.at("Status"));
        return s;
    }
    bool has(const std::string& status) const {
        auto s = statuses();
        return std::find(s.begin(), s.end(), status) != s.end();
    }
    // A new launch on the same data folder.
    void relaunch() {
        // The events are emptied after both resets, so anything reported while the old scene goes
        // down is not counted for the new launch. Files on disk are left alone. Callers set their
        // configuration again afterwards, before they build anything.
        Engine::get().reset();
        StaticResets::resetAll();
        events.clear();
        listener = AnalyticsService::addListener(
            [this](const std::string& name, const AnalyticsService::Fields& f) { events.push_back({name, f}); });
    }
    // T needs a static build that takes the root object. The scope has already closed when the
    // caller gets the component, so a test that must set a field earlier opens its own scope
    // instead.
    template <class T>
    T* build() {
        Engine::BuildScope scope;
        GameObject* root = ui::makeRoot("Promotions");
        return T::build(root);
    }
    // Frames until `done` holds, keeping to real time so loopback transfers can finish.
    template <class F>
    bool until(F done, float seconds = 10.0f) {
        // The limit counts frames, 60 for each second asked: the default of 10 gives 600 frames,
        // which with the sleeps take at least 3 seconds of real time. The condition is tested
        // before each frame, so one that already holds costs no frame.
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more because the last frame allowed may be the one that made it true.
        return done();
    }
};

TEST_F(Promotion, ImageAdIsStoredOnFirstLaunchAndShownFromTheFileLater) {
    LoopbackHttp probe(200, "ok"), picture(200, png(90, 60, 200), 0, "image/png"), icon(200, png(16, 16, 40), 0, "image/png");
    auto configure = [&] {
        UILoadTexture::probeAddress = probe.url("/");
        // The entries go by position: picture address, package, picture file name, title, icon
        // address, icon file name.
        AdConstants::crossPromoArray = {picture.url("/p.png"), "com.promo.game", "image.png", "Promo Game", icon.url("/i.png"), "icon.png"};
    };
    configure();
    UILoadTexture* ad = build<UILoadTexture>();
    ASSERT_TRUE(until([&] { return ad->isAdLoaded; }));
    // The full list is compared, so a repeated or extra status fails too. All three must have been
    // sent by the time isAdLoaded turns true, which means the icon is dealt with before the ad
    // counts as loaded.
    EXPECT_EQ(statuses(), (std::vector<std::string>{"INTERNET-AVAILABLE", "TEXTURE-LOADED", "ICON-LOADED"}));
    EXPECT_FALSE(ad->crossAdWidget->activeSelf()) << "nothing is shown on download";
    // The file must hold the served bytes exactly, not a picture encoded again.
    EXPECT_EQ(readAll(fs::path(dataDir) / "promotion" / "image.png"), png(90, 60, 200));
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "promotion" / "icon.png"));

    // Code 25 shows it, hides banner 1 and stops the walk; the controller's own panel is the
    // latest one made, and it finds the stored files.
    makeController("*.*.fill=0");
    ad = UILoadTexture::instance.get();
    ASSERT_TRUE(ad->isAdLoaded);
    // Code 21 stands after 25 and must not get its turn, which is why the labels below hold a
    // single entry.
    AdConstants::onHalfSummaryMenuValues = "25+21";
    request(AdConstants::States::OnHalfSummaryMenu);
    EXPECT_EQ(labels, (std::vector<std::string>{"CP-INTERSTITIAL"}));
    EXPECT_TRUE(ad->crossAdWidget->activeSelf());
    EXPECT_EQ(ad->gameNameTitle->text(), "Promo Game");
    ASSERT_TRUE(ad->crossPromoTexture->mainTexture);
    // A width of 90 belongs to the picture; the icon is 16 wide, so a mix-up of the two would show
    // here.
    EXPECT_EQ(ad->crossPromoTexture->mainTexture->width(), 90);
    click(ad->crossAdWidget->transform().Find("InstallButton")->gameObject());
    EXPECT_EQ(Application::lastOpenedURL(), AndroidNativeConstants::storePage("com.promo.game"));
    click(ad->crossAdWidget->transform().Find("CloseButton")->gameObject());
    EXPECT_FALSE(ad->crossAdWidget->activeSelf());
    EXPECT_TRUE(has("CLICKED") && has("EXIT"));

    // Next launch: found at once and shown at start; not when the promoted app is installed.
    for (bool installed : {false, true}) {
        relaunch();
        configure();
        Application::setInstalledPackages(installed ? std::vector<std::string>{"com.promo.game"} : std::vector<std::string>{});
        // Removing a file that is already gone is no error, so this line works on both passes
        // whether or not the icon came back.
        fs::remove(fs::path(dataDir) / "promotion" / "icon.png");
        UILoadTexture* again = nullptr;
        {
            // The flag has to be set before the scope closes, which the build helper would not
            // allow.
            Engine::BuildScope scope;
            again = UILoadTexture::build(ui::makeRoot("Promotions"));
            again->showAdImmediatelyAfterLoad = true;
        }
        // One frame without any wait: the picture has to come from the disk.
        step();
        EXPECT_TRUE(again->isAdLoaded);
        EXPECT_EQ(again->crossAdWidget->activeSelf(), !installed);
        // The probe server lives through all the launches, so the single request is the one from
        // the first download.
        EXPECT_EQ(probe.requests(), 1) << "a stored picture needs no connection";
        if (!installed) {
            EXPECT_TRUE(again->crossPromoTexture->mainTexture);
            EXPECT_FALSE(again->crossIconTexture->mainTexture) << "the missing icon stays empty";
        }
    }
}

TEST_F(Promotion, UnsafeNamesBrokenAndOversizedMediaAreRefused) {
    LoopbackHttp probe(200, "ok"), broken(200, "not a picture at all"), big(200, std::string(21u * 1024 * 1024, 'x'));
    struct Case {
        std::string url, name;
        const char* why;
    };
    const fs::path outside = fs::path(dataDir).parent_path() / "escaped.png";
    for (const Case& c : {Case{broken.url(), "../escaped.png", "leaves the folder"}, Case{broken.url(), "/tmp/x.png", "a path"},
                          Case{broken.url(), "a\\b.png", "a backslash"}, Case{broken.url(), ".hidden", "a leading dot"},
                          Case{broken.url(), "image.png", "does not decode"}, Case{big.url(), "image.png", "too large"},
                          Case{"ftp://127.0.0.1/x.png", "image.png", "not http"}}) {
        // A launch for each case empties the events, so has() below sees the statuses of this case
        // alone.
        relaunch();
        UILoadTexture::probeAddress = probe.url("/");
        AdConstants::crossPromoArray = {c.url, "p", c.name, "", "", "icon.png"};
        UILoadTexture* ad = build<UILoadTexture>();
        // The condition never holds, so this simply runs 36 frames. A refusal is checked by what
        // stays absent, and that needs a fixed time in which it could have appeared.
        until([] { return false; }, 0.6f);
        EXPECT_FALSE(ad->isAdLoaded) << c.why;
        EXPECT_FALSE(has("TEXTURE-LOADED")) << c.why;
        EXPECT_FALSE(fs::exists(fs::path(dataDir) / "promotion" / "image.png")) << c.why;
        EXPECT_FALSE(fs::exists(outside)) << c.why;
        // Asking for the ad directly must not open the panel either when nothing was loaded.
        ad->showCrossPromoStaticAd();
        EXPECT_FALSE(ad->crossAdWidget->activeSelf()) << c.why;
    }
    // No address at all.
    relaunch();
    UILoadTexture::probeAddress = probe.url("/");
    AdConstants::crossPromoArray = {"", "p", "image.png", "", "", "icon.png"};
    build<UILoadTexture>();
    until([&] { return has("NO-URL"); }, 2.0f);
    EXPECT_TRUE(has("NO-URL"));
}

TEST_F(Promotion, VideoDownloadedInOneSessionPlaysToItsEndInTheNext) {
    const fs::path clip = fs::path(dataDir) / "source.mp4";
    // The 12 is the number of frames that the player must have decoded by the end of the test. The
    // source lies in the data folder itself, apart from the promotion folder where the download
    // goes.
    ASSERT_TRUE(makeClip(clip.string(), 12, 10));
    LoopbackHttp server(200, readAll(clip), 0, "video/mp4");
    AdConstants::crossPromoVideoAd = {server.url("/v.mp4"), "com.promo.video", "videoFile.mp4"};
    VideoDownloader* v = build<VideoDownloader>();
    ASSERT_TRUE(until([&] { return v->isDownloaded; }));
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "promotion" / "videoFile.mp4"));
    EXPECT_FALSE(v->isAdLoaded) << "a video downloaded now plays from the next launch on";
    // Even an explicit call does nothing in the session that fetched the file.
    v->playVideo();
    EXPECT_FALSE(v->videoAdWidget->activeSelf());

    relaunch();
    AdConstants::crossPromoVideoAd = {server.url("/v.mp4"), "com.promo.video", "videoFile.mp4"};
    {
        Engine::BuildScope scope;
        v = VideoDownloader::build(ui::makeRoot("Promotions"));
        v->showAdImmediatelyAfterLoad = true;
    }
    step();
    ASSERT_TRUE(v->isAdLoaded);
    VideoPlayer* p = v->player();
    ASSERT_TRUE(p->isPlaying());
    EXPECT_TRUE(v->videoAdWidget->activeSelf());
    EXPECT_TRUE(has("VIDEO-PLAYED"));
    // The shared pointer keeps the texture alive, so it can still be examined after the video has
    // finished and its panel has closed.
    std::shared_ptr<Texture2D> tex = v->videoTexture->mainTexture;
    ASSERT_TRUE(tex);
    // Taken once playback has begun. A higher version later shows that new frames reached the same
    // texture, not just that the decoder ran.
    const uint64_t firstVersion = tex->version();
    stepSeconds(1.5f);
    EXPECT_TRUE(p->reachedEnd());
    EXPECT_EQ(p->framesDecoded(), 12);
    EXPECT_GT(tex->version(), firstVersion);
    EXPECT_EQ(tex->width(), 64);
    EXPECT_FALSE(v->videoAdWidget->activeSelf()) << "the finished video leaves its panel";
    ASSERT_NE(Audio::nullBackend(), nullptr);
    EXPECT_FALSE(Audio::nullBackend()->played().empty()) << "its sound went to the audio layer";

    // Three store presses in a session: the panel still opens, the video no longer plays.
    for (int i = 0; i < 3; ++i) v->downloadGame();
    // Three presses leave 1 here and not 3, so this value must not be read as a count of presses.
    EXPECT_EQ(PlayerPrefs::GetInt("VideoClicked", 0), 1);
    v->playVideo();
    EXPECT_TRUE(v->videoAdWidget->activeSelf());
    EXPECT_FALSE(p->isPlaying());
}

// A configuration may name a save as a media file: the download lands in the promotion folder and
// the save beside it is untouched.
TEST_F(Promotion, MediaNamedLikeASaveNeverReplaceTheSave) {
    const fs::path clip = fs::path(dataDir) / "source.mp4";
    ASSERT_TRUE(makeClip(clip.string(), 6, 10));
    LoopbackHttp probe(200, "ok"), video(200, readAll(clip), 0, "video/mp4"), picture(200, png(20, 20, 90), 0, "image/png");
    const fs::path table = fs::path(dataDir) / "playerInfo.dat", squad = fs::path(dataDir) / "PlayerListInfo.dat";
    // Each temporary stream closes at the end of its statement, so the content is on disk before
    // any download starts.
    std::ofstream(table) << "the league table";
    std::ofstream(squad) << "the squad";
    AdConstants::crossPromoVideoAd = {video.url("/v.mp4"), "p", "playerInfo.dat"};
    VideoDownloader* v = build<VideoDownloader>();
    ASSERT_TRUE(until([&] { return v->isDownloaded; }));
    UILoadTexture::probeAddress = probe.url("/");
    // These are plain file names without any path in them. The saves are protected by the separate
    // folder, not by a refusal of the name.
    AdConstants::crossPromoArray = {picture.url("/p.png"), "p", "PlayerListInfo.dat", "", picture.url("/i.png"), "prefs.db"};
    UILoadTexture* ad = build<UILoadTexture>();
    ASSERT_TRUE(until([&] { return ad->isAdLoaded; }));
    EXPECT_EQ(readAll(table), "the league table");
    EXPECT_EQ(readAll(squad), "the squad");
    EXPECT_EQ(readAll(fs::path(dataDir) / "promotion" / "playerInfo.dat"), readAll(clip));
    EXPECT_EQ(readAll(fs::path(dataDir) / "promotion" / "PlayerListInfo.dat"), png(20, 20, 90));
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "promotion" / "prefs.db"));
    // A link planted in the folder's place takes no media anywhere.
    relaunch();
    // The real folder has to go first, since a link cannot be created under a name that is taken.
    fs::remove_all(fs::path(dataDir) / "promotion");
    const fs::path elsewhere = dataDir + "-elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, fs::path(dataDir) / "promotion");
    AdConstants::crossPromoVideoAd = {video.url("/v.mp4"), "p", "videoFile.mp4"};
    v = build<VideoDownloader>();
    // Again a fixed run, here 30 frames, in which a download through the link would have had time
    // to land.
    until([] { return false; }, 0.5f);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // This folder lies beside the data folder, not in it, so the test removes it itself.
    fs::remove_all(elsewhere);
}

TEST_F(Promotion, VideoThatDoesNotDecodeIsAFailedDownload) {
    LoopbackHttp server(200, std::string(4096, '\x42'), 0, "video/mp4");
    AdConstants::crossPromoVideoAd = {server.url("/v.mp4"), "p", "videoFile.mp4"};
    VideoDownloader* v = build<VideoDownloader>();
    // isDownloaded turns true although the file was refused: it says that the attempt is over, not
    // that a video is stored. Whether there is one shows only in the folder.
    ASSERT_TRUE(until([&] { return v->isDownloaded; }));
    EXPECT_FALSE(fs::exists(fs::path(dataDir) / "promotion" / "videoFile.mp4"));
    EXPECT_TRUE(Debug::contains("does not decode"));

    // A stored file that went bad is dropped at start and fetched again.
    std::ofstream(fs::path(dataDir) / "promotion" / "videoFile.mp4") << "garbage";
    relaunch();
    AdConstants::crossPromoVideoAd = {server.url("/v.mp4"), "p", "videoFile.mp4"};
    v = build<VideoDownloader>();
    step();
    EXPECT_FALSE(v->isAdLoaded);
    // The file is gone after one frame. A new download cannot bring it back, because the server
    // still sends bytes that do not decode.
    EXPECT_FALSE(fs::exists(fs::path(dataDir) / "promotion" / "videoFile.mp4"));
    EXPECT_EQ(server.requests() >= 1, true);
}
}  // namespace
