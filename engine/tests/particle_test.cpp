// Particle effects on a plain memory surface, with the engine seed fixed
// through the setter the engine start uses.
#include "engine/base/utility.h"
#include "engine/effect/particle_effect.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"

#include <gtest/gtest.h>

#include "test_support.h"

#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr int32_t kW = 200;
constexpr int32_t kH = 150;

class Particles : public ::testing::Test {
 protected:
  // The fixed seed comes before any effect is made, so a test's random draws do not depend on the
  // tests run before it.
  void SetUp() override {
    ASSERT_TRUE(test::EnsurePools());
    SeedRandomRange(1234);
    ASSERT_TRUE(surface_.Resize(kW, kH));
    texture_ = CreateTexture(4, 4, 0xFFFFFFFFu);
    image_ = SceneImageSource{texture_, 0, 0, 4, 4, 255};
    settings_ = ParticleSettings{};
    settings_.emission = 10;
    // A negative lifetime makes the effect endless, while a positive one is a running time in
    // seconds.
    settings_.lifetime = -1;
    // Particles live 100 s, longer than any test here that keeps this value runs, so counts change
    // only through emission, Stop, the cap or Render.
    settings_.lifeMin = settings_.lifeMax = 100;
    settings_.startColor[3] = settings_.endColor[3] = 1;
  }
  // The effects are owned by locals of the test bodies, so they are gone before the texture they
  // draw is released.
  void TearDown() override { ReleaseTexture(texture_); }

  // Passes the fixture's settings and image as they stand at the call, so a test changes settings_
  // first and then calls Make. The unique_ptr takes over the effect that CreateEffect returns.
  std::unique_ptr<ParticleEffect> Make(int32_t hot_x = 0, int32_t hot_y = 0) {
    return std::unique_ptr<ParticleEffect>(surface_.CreateEffect(&settings_, sizeof settings_, &image_, hot_x, hot_y));
  }

  ISurface surface_;
  DWORD texture_ = 0;
  SceneImageSource image_{};
  ParticleSettings settings_{};
};

TEST_F(Particles, CreationNeedsSettingsAndAnImage) {
  EXPECT_EQ(surface_.CreateEffect(nullptr, 120, &image_, 0, 0), nullptr);
  EXPECT_EQ(surface_.CreateEffect(&settings_, 0, &image_, 0, 0), nullptr);
  // Each refused image is a copy of the good one with a single field zeroed, so the refusal can
  // only come from that field.
  SceneImageSource no_texture = image_;
  no_texture.texture = 0;
  EXPECT_EQ(surface_.CreateEffect(&settings_, 120, &no_texture, 0, 0), nullptr);
  SceneImageSource flat = image_;
  flat.height = 0;
  EXPECT_EQ(surface_.CreateEffect(&settings_, 120, &flat, 0, 0), nullptr);

  // A larger block is cut to 120 bytes; a shorter one leaves the rest zero.
  struct Bigger {
    ParticleSettings settings;
    int32_t beyond;
  } bigger{settings_, 77};
  std::unique_ptr<ParticleEffect> effect(surface_.CreateEffect(&bigger, sizeof bigger, &image_, 0, 0));
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetSettings()->emission, 10);
  EXPECT_EQ(effect->GetAge(), kEffectStopped);
  EXPECT_EQ(effect->GetBlendMode(), 1);
  // Twenty bytes reach past emission but stop before lifetime: emission keeps its 10, and lifetime
  // reads 0 although settings_ holds -1.
  std::unique_ptr<ParticleEffect> shorter(surface_.CreateEffect(&settings_, 20, &image_, 0, 0));
  EXPECT_EQ(shorter->GetSettings()->emission, 10);
  EXPECT_EQ(shorter->GetSettings()->lifetime, 0.0f);
  // SetUserWord returns the word it replaces, which is 0 on a new effect.
  EXPECT_EQ(effect->SetUserWord(5), 0u);
  EXPECT_EQ(effect->GetUserWord(), 5u);
}

TEST_F(Particles, EndlessEffectsEmitUntilStoppedAndTimedOnesEndWithAgeMinusTwo) {
  auto endless = Make();
  endless->FireAt(100, 75);
  EXPECT_EQ(endless->GetAge(), kEffectEndless);
  // Forty steps of 0.25 s make 10 s, and at 10 per second that gives 100 particles, well below the
  // limit of 500.
  for (int i = 0; i < 40; ++i) endless->Update(0.25f);
  EXPECT_EQ(endless->GetParticleCount(), 100) << "10 per second for 10 s";
  EXPECT_EQ(endless->Stop(FALSE), 0);
  endless->Update(1.0f);
  EXPECT_EQ(endless->GetParticleCount(), 100) << "no more after Stop; the live ones go on";
  // Stop(TRUE) also removes the live particles and returns how many there were; Stop(FALSE) above
  // left them and returned 0.
  EXPECT_EQ(endless->Stop(TRUE), 100);
  EXPECT_EQ(endless->GetParticleCount(), 0);

  settings_.lifetime = 2.0f;
  auto timed = Make();
  timed->FireAt(100, 75);
  EXPECT_EQ(timed->GetAge(), 0.0f);
  // Steps of 0.25 are exact in binary, so seven of them give 1.75 and the eighth reaches the
  // lifetime of 2 with no rounding error.
  for (int i = 0; i < 7; ++i) timed->Update(0.25f);
  EXPECT_FLOAT_EQ(timed->GetAge(), 1.75f);
  int32_t before = timed->GetParticleCount();
  timed->Update(0.25f);
  EXPECT_EQ(timed->GetAge(), kEffectStopped) << "after 2 s of updates";
  EXPECT_EQ(timed->GetParticleCount(), before) << "the last update emits nothing";
  timed->Update(1.0f);
  EXPECT_EQ(timed->GetParticleCount(), before);
}

TEST_F(Particles, FractionsOfParticlesAreCarried) {
  settings_.emission = 2;
  auto effect = Make();
  effect->FireAt(50, 50);
  // At 2 per second a step of 0.25 s earns half a particle. The first half is carried over, the
  // second completes one, and so on; without the carry nothing would ever be emitted.
  const int32_t expected[] = {0, 1, 0, 1, 0, 1};
  int32_t before = 0;
  for (int32_t emitted : expected) {
    effect->Update(0.25f);
    EXPECT_EQ(effect->GetParticleCount() - before, emitted);
    before = effect->GetParticleCount();
  }
}

TEST_F(Particles, NoMoreThan500Live) {
  settings_.emission = 400;
  auto effect = Make();
  effect->FireAt(100, 75);
  effect->Update(1.0f);
  EXPECT_EQ(effect->GetParticleCount(), 400);
  // Another 400 would make 800, so this update emits only the 100 that still fit under the limit.
  effect->Update(1.0f);
  EXPECT_EQ(effect->GetParticleCount(), 500);
  effect->Update(0.5f);
  EXPECT_EQ(effect->GetParticleCount(), 500);
}

// Corners at 200 and 150, the surface's own width and height, are kept, and 201 and 151 are
// dropped. On the other two sides the 4-pixel image may lie just outside, at -4, but not at -5.
TEST_F(Particles, RenderKeepsACornerAtTheEdgeAndDropsOnePixelFurther) {
  settings_.emission = 1;
  auto effect = Make(10, 10);  // positions stay positive, where truncation is a plain shift
  effect->FireAt(100, 75);
  effect->Update(1.0f);
  ASSERT_EQ(effect->GetParticleCount(), 1);
  struct Case {
    int32_t screen_x, screen_y;
    bool kept;
  } cases[] = {{kW, 10, true},  {kW + 1, 10, false}, {10, kH, true},  {10, kH + 1, false},
               {-4, 10, true},  {-5, 10, false},     {10, -4, true},  {10, -5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen_x) + "," + std::to_string(c.screen_y));
    // After a dropped case a new particle is needed. Stop(TRUE) clears the effect, one second at 1
    // per second emits one particle, and Stop(FALSE) ends emission while keeping it.
    if (effect->GetParticleCount() == 0) {
      effect->Stop(TRUE);
      effect->FireAt(100, 75);
      effect->Update(1.0f);
      effect->Stop(FALSE);
    }
    ASSERT_EQ(effect->GetParticleCount(), 1);
    const Particle& p = effect->particles()[0];
    // Moves the particle so that its corner lands where the case wants it.
    effect->MoveTo(100.0f + static_cast<float>(c.screen_x - p.screenX), 75.0f + static_cast<float>(c.screen_y - p.screenY),
                   TRUE);
    // An update of zero length emits and ages nothing, so the same particle is still there when
    // its new screen position is checked.
    effect->Update(0);
    ASSERT_EQ(p.screenX, c.screen_x);
    ASSERT_EQ(p.screenY, c.screen_y);
    surface_.BeginScene(0);
    effect->Render();
    surface_.EndScene();
    // Render itself removes a particle that lies too far outside, so the count falls to 0 without
    // any further update.
    EXPECT_EQ(effect->GetParticleCount(), c.kept ? 1 : 0);
    // Back to the starting point, because the move at the top of the loop is worked out as 100 and
    // 75 plus the distance still missing.
    effect->MoveTo(100, 75, TRUE);
    effect->Update(0);
  }
}

TEST_F(Particles, RenderRecordsImagesWithTheParticlesAlphaOrColour) {
  settings_.emission = 4;
  settings_.startColor[3] = settings_.endColor[3] = 0.5f;
  settings_.startColor[0] = settings_.endColor[0] = 1.0f;
  auto effect = Make();
  effect->SetBlendMode(2);
  effect->FireAt(100, 75);
  effect->Update(1.0f);
  surface_.BeginScene(0);
  // Render draws in the effect's mode 2 and then restores the surface's mode 1. The value it
  // returns is the mode that the restoring replaced, hence 2 here and 1 in the next line.
  EXPECT_EQ(effect->Render(), 2u) << "restoring gives the effect's mode back";
  EXPECT_EQ(surface_.GetBlendMode(), 1u);
  const CanvasDC& canvas = *surface_.ownCanvas();
  ASSERT_EQ(canvas.commands().count(), 4u);
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(canvas.commands().At(i).blendMode, 2u);
    // 0.5 * 255 is 127.5, cut to 127.
    EXPECT_EQ(canvas.images().At(i).opacity, 127) << "alpha 0.5 without tint";
    EXPECT_EQ(canvas.params().At(canvas.commands().At(i).firstParam).words[2], 0) << "no tint";
  }
  surface_.EndScene();

  settings_.tint = 1;
  auto tinted = Make();
  tinted->FireAt(100, 75);
  tinted->Update(1.0f);
  surface_.BeginScene(0);
  tinted->Render();
  // Four again and not eight: the new scene starts with an empty command list.
  ASSERT_EQ(canvas.commands().count(), 4u);
  // 0x7FFF0000 recorded with opacity 255: ((0x7F + 1) * 255) >> 8 = 0x7F.
  EXPECT_EQ(static_cast<uint32_t>(canvas.params().At(canvas.commands().At(0).firstParam).words[2]), 0x7FFF0000u);
  // With tint the particle's alpha travels in the top byte of the colour word, so the image
  // opacity stays full and the alpha is not applied twice.
  EXPECT_EQ(canvas.images().At(0).opacity, 255);
  surface_.EndScene();
}

TEST_F(Particles, FireAtAStoppedEffectLeavesNoTrail) {
  settings_.emission = 40;
  auto moved = Make();
  moved->FireAt(10, 10);
  moved->Update(0.1f);
  moved->MoveTo(190, 140, FALSE);  // running: the next particles fill the way
  moved->Update(0.5f);
  bool trail = false;
  for (int32_t i = 0; i < moved->GetParticleCount(); ++i) trail |= moved->particles()[i].x < 150;
  EXPECT_TRUE(trail);

  auto fired = Make();
  fired->FireAt(10, 10);
  fired->Update(0.1f);
  // Both calls matter: Stop(TRUE) drops the particles made at 10, 10, and FireAt then starts from
  // the new place instead of filling the way to it.
  fired->Stop(TRUE);
  fired->FireAt(190, 140);
  fired->Update(0.5f);
  // Half a second at 40 per second gives 20, none left over from before the stop.
  ASSERT_EQ(fired->GetParticleCount(), 20);
  for (int32_t i = 0; i < fired->GetParticleCount(); ++i) {
    EXPECT_NEAR(fired->particles()[i].x, 190, 2.0f);
    EXPECT_NEAR(fired->particles()[i].y, 140, 2.0f);
  }
}

TEST_F(Particles, OneSeedGivesTheSameParticles) {
  settings_.emission = 50;
  settings_.lifeMin = 0.5f;
  settings_.lifeMax = 3.0f;
  settings_.spread = 1.5f;
  settings_.direction = 0.3f;
  settings_.relative = 1;
  settings_.speedMin = 0.5f;
  settings_.speedMax = 2.0f;
  settings_.gravityMin = -3;
  settings_.gravityMax = 9;
  settings_.radialMin = -2;
  settings_.radialMax = 2;
  settings_.tangentialMin = -1;
  settings_.tangentialMax = 4;
  settings_.startColor[0] = 0.2f;
  settings_.endColor[0] = 0.9f;
  settings_.startColor[3] = 1;
  settings_.endColor[3] = 0;
  settings_.alphaVariation = 0.5f;
  settings_.colorVariation = 0.3f;
  // Seeds again on every call and repeats the same moves and time steps, so two runs draw the same
  // random numbers in the same order. A change in the number or order of draws between the runs
  // would show in the comparison below.
  auto run = [&] {
    SeedRandomRange(99);
    auto effect = Make(2, 2);
    effect->FireAt(50, 50);
    for (int i = 0; i < 30; ++i) {
      effect->MoveTo(50.0f + static_cast<float>(i) * 3, 50.0f + static_cast<float>(i), FALSE);
      effect->Update(0.1f);
    }
    return effect;
  };
  auto a = run();
  auto b = run();
  ASSERT_GT(a->GetParticleCount(), 50);
  ASSERT_EQ(a->GetParticleCount(), b->GetParticleCount());
  for (int32_t i = 0; i < a->GetParticleCount(); ++i) {
    const Particle &p = a->particles()[i], &q = b->particles()[i];
    // Exact equality, also for the float fields: the same operations on the same inputs must give
    // the same bits, so no tolerance is needed.
    ASSERT_EQ(p.screenX, q.screenX) << i;
    ASSERT_EQ(p.screenY, q.screenY) << i;
    ASSERT_EQ(p.x, q.x) << i;
    ASSERT_EQ(p.velocityY, q.velocityY) << i;
    ASSERT_EQ(p.life, q.life) << i;
    ASSERT_EQ(p.age, q.age) << i;
    for (int c = 0; c < 4; ++c) {
      ASSERT_EQ(p.color[c], q.color[c]) << i;
      ASSERT_EQ(p.colorChange[c], q.colorChange[c]) << i;
    }
    ASSERT_EQ(p.gravity, q.gravity);
    ASSERT_EQ(p.radial, q.radial);
    ASSERT_EQ(p.tangential, q.tangential);
  }
  SeedRandomRange(100);
  auto c = Make(2, 2);
  c->FireAt(50, 50);
  c->Update(0.1f);
  EXPECT_NE(c->particles()[0].life, a->particles()[0].life) << "another seed, other particles";
}

}  // namespace
}  // namespace engine
