/*
 * Builds the shared world of the card tests: generated pictures become textures, textures become
 * named animations, and a written configuration ties those names to card group 0. SetUp loads the
 * looks before any hand can ask for them, then opens the window and creates the recorder that
 * NewHand passes to each hand. WriteCardConfig also drops the table already read, so the next
 * lookup sees the new groups. TearDown undoes this in a fixed order, ending with the shell.
 */
#include "cards_fixture.h"

#include "chess/engine/resource_manager.h"

namespace chess::controls::test {

void CardsTest::SetUp() {
  ShellTest::SetUp();
  CardFaces("Cards.Face", 71, 96);
  SolidLook("Cards.Shadow", 71, 96, 20, 20, 20);
  SolidLook("Cards.Checked", 71, 96, 40, 90, 200);
  SolidLook("Cards.Overlay", 71, 96, 200, 200, 40);
  SolidLook("Cards.Glow", 71, 96, 250, 250, 250);
  WriteCardConfig(R"(<CardGroup GroupID="0" ResShadows="Cards.Shadow" ResSurface="Cards.Face" )"
                  R"(ResChecked="Cards.Checked" ResOverlay="Cards.Overlay" ResGlowBox="Cards.Glow"/>)");
  MakeWindow(800, 600);
  recorder_ = std::make_unique<Recorder>();
  ASSERT_TRUE(recorder_->Create("recorder", 1, 1, nullptr, 0));
  // Throws away the log lines of the set-up, so a test that reads the log finds just its own.
  TakeLog();
}

void CardsTest::TearDown() {
  // Hands are created with the raw pointer recorder_.get(), so the recorder is reset only after
  // owner_ and the card pool are gone.
  owner_.reset();
  DestroyCardPool();
  ResetCardGroupTable();
  recorder_.reset();
  ShellTest::TearDown();
}

void CardsTest::SolidLook(const std::string& name, int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
  const std::string texture = name + ".png";
  Write(texture, ::engine::test::SolidPng(static_cast<uint32_t>(w), static_cast<uint32_t>(h), r, g, b));
  ASSERT_TRUE(::chess::engine::LoadResource(1, (name + "_t").c_str(), texture.c_str(), 0));
  // The texture is registered as name + "_t" and the animation under the plain name, which is the
  // one CardConfig.XML refers to.
  const std::string xml = "<animation size=\"" + std::to_string(w) + "," + std::to_string(h) + "\"><aniframe texture=\"" + name + "_t\" rectangle=\"0, 0, " + std::to_string(w) +
                          ", " + std::to_string(h) + "\" alpha=\"255\"/></animation>";
  ASSERT_TRUE(::chess::engine::LoadResource(2, name.c_str(), xml.data(), static_cast<DWORD>(xml.size())));
}

void CardsTest::CardFaces(const std::string& name, int32_t w, int32_t h) {
  const std::string size = std::to_string(w) + ", " + std::to_string(h);
  for (int i = 0; i < 12; ++i) {
    const std::string texture = name + "_" + std::to_string(i);
    // Gives textures 0 to 10 distinct colours: shade runs from 40 to 220. Texture 11 is the back
    // and takes the fixed dark red instead.
    const auto shade = static_cast<uint8_t>(40 + 18 * i);
    Write(texture + ".png", i == 11 ? ::engine::test::SolidPng(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 150, 30, 30)
                                    : ::engine::test::SolidPng(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 235, shade, 255 - shade));
    ASSERT_TRUE(::chess::engine::LoadResource(1, texture.c_str(), (texture + ".png").c_str(), 0));
  }
  std::string xml = "<animation size=\"" + std::to_string(w) + "," + std::to_string(h) + "\">";
  for (int frame = 0; frame < kCardFrames; ++frame) {
    // The last frame takes texture 11; the others cycle through 0 to 10, so frame 6 shows texture
    // 6 and frame 53 shows texture 9.
    const int texture = frame == kCardFrames - 1 ? 11 : frame % 11;
    xml += "<aniframe texture=\"" + name + "_" + std::to_string(texture) + "\" rectangle=\"0, 0, " + size +
           "\" alpha=\"255\"/>";
  }
  xml += "</animation>";
  ASSERT_TRUE(::chess::engine::LoadResource(2, name.c_str(), xml.data(), static_cast<DWORD>(xml.size())));
}

void CardsTest::ListLooks() {
  CardFaces("Cards.Tall", 60, 116);
  SolidLook("Cards.CardsListHint", 60, 116, 250, 220, 90);
  SolidLook("Cards.Panel", 40, 40, 30, 60, 40);
  std::string xml = "<animation size=\"16,16\">";
  for (int i = 0; i < 4; ++i) {
    const std::string name = "close" + std::to_string(i);
    Write(name + ".png", ::engine::test::SolidPng(16, 16, static_cast<uint8_t>(120 + 40 * i), 40, 40));
    ASSERT_TRUE(::chess::engine::LoadResource(1, name.c_str(), (name + ".png").c_str(), 0));
    xml += "<aniframe texture=\"" + name + "\" rectangle=\"0, 0, 16, 16\" alpha=\"255\"/>";
  }
  xml += "</animation>";
  ASSERT_TRUE(::chess::engine::LoadResource(2, "Cards.CardsListBtnClose", xml.data(), static_cast<DWORD>(xml.size())));
}

void CardsTest::WriteCardConfig(const std::string& groups) {
  Write("CardConfig.XML", "<CardConfig>" + groups + "</CardConfig>");
  ResetCardGroupTable();
}

uiPlayCards* CardsTest::NewHand(int32_t x, int32_t y) {
  auto* hand = new uiPlayCards;
  // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
  // function that returns a pointer.
  EXPECT_TRUE(hand->Create("hand", 0, 0, recorder_.get(), 0));
  EXPECT_TRUE(shell()->AddChild(hand, x, y));
  return hand;
}

void CardsTest::Frames(int frames) {
  for (int i = 0; i < frames; ++i) shell()->UpdateChildren(0.02f);
}

std::vector<uint8_t> CardsTest::Codes(int first, int count) {
  std::vector<uint8_t> out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(first + i));
  return out;
}

size_t CardsTest::IdleSteps(uiCard& card) {
  size_t idle = 0;
  for (const POINT& step : card.MoveQueue()) {
    // Counts leading waits only: a queue of (0,0), (0,0), (3,0), (0,0) gives 2.
    if (step.x != 0 || step.y != 0) break;
    ++idle;
  }
  return idle;
}

}  // namespace chess::controls::test
