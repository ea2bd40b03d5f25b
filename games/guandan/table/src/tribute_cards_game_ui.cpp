/*
 * Builds the guandan table's view, holds its settings and background picture, and sorts the
 * notifications of its controls to their handlers. The constructor makes the shared fonts,
 * OnCreate builds the child controls and loads the settings, and OnShellReady adds what needs a
 * real window: the face windows and the chat lists. The two can be reached in either order, so
 * created_ and shellReady_ guard the work that depends on both. Later, OnNotify carries what the
 * player does into the view, while OnGamePacket hands the server's packets on to OnGameMessage.
 * The destructor saves the settings and takes the parts down in a fixed order.
 */
#include "guandan/table/tribute_cards_game_ui.h"

#include <cstring>
#include <memory>

#include "engine/animation/animation.h"
#include "engine/font/font_by_name.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "frame/core/players.h"
#include "frame/framework/game_hooks.h"
#include "frame/framework/web_view_registry.h"
#include "guandan/table/card_area.h"
#include "guandan/table/card_sprite.h"
#include "guandan/table/settings_panel.h"
#include "guandan/table/table_controls.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"

namespace guandan {

namespace {

// The one resource name the player's own picture is registered under. Since the name is fixed,
// only one such picture is held at a time, and TakeSettings removes the old one before it loads
// another.
constexpr char kBackImage[] = "BackImage";
constexpr char kLogoTexture[] = "MainGame.TexGameLogo";
constexpr uint32_t kLabelColour = 0xFF5A55FFu;

// The three fonts the view and its panels share, made by the first view.
struct SharedFont {
  int32_t height;
  DWORD extra;
  DWORD handle;
};
// The height is the key FontOfHeight searches by, so no two entries may share one. A handle of 0
// means the font is not made yet; the constructor fills such entries and the destructor sets them
// back to 0.
SharedFont g_fonts[3] = {{20, 2, 0}, {14, 2, 0}, {13, 0, 0}};

// Gives 0 for a height that is not in the table or whose font is not made. For example, 14 gives
// the handle of the second entry, while 15 gives 0.
DWORD FontOfHeight(int32_t height) {
  for (const SharedFont& f : g_fonts)
    if (f.height == height) return f.handle;
  return 0;
}

// One row of the button table: the slot in buttons_, the control's name, its animation and whether
// it is visible right after creation.
struct ButtonSpec {
  TributeCardsGameUI::Button button;
  const char* name;
  const char* look;
  bool shown;
};

// The buttons in creation order.
constexpr ButtonSpec kButtons[] = {
    {TributeCardsGameUI::kTribute, "上贡按钮", "MainGame.AniButtonContribution_New", false},
    {TributeCardsGameUI::kReturn, "还贡按钮", "MainGame.AniButtonReContribution_New", false},
    {TributeCardsGameUI::kStart, "开始按钮", "MainGame.AniButtonStart_New", false},
    {TributeCardsGameUI::kPlay, "出牌按钮", "MainGame.ButtonOutCard_New", false},
    {TributeCardsGameUI::kPass, "不出按钮", "MainGame.AniButtonPass_New", false},
    {TributeCardsGameUI::kMute, "静音按钮", "MainGame.AniButtonCloseSound_New", true},
    {TributeCardsGameUI::kSoundOn, "打开声音按钮", "MainGame.AniButtonOpenSound_New", false},
    {TributeCardsGameUI::kSortHelp, "理牌帮助按钮", "MainGame.AniButtonOrderHelp_New", true},
    {TributeCardsGameUI::kLookRequest, "取消看牌按钮", "MainGame.AniButtonRequestLookCard_New", true},
    {TributeCardsGameUI::kRevokeLook, "请求看牌按钮", "MainGame.AniButtonRefusalLookCard_New", true},
    {TributeCardsGameUI::kLastTrickButton, "上轮按钮", "MainGame.AniButtonLastTurn_New", true},
    {TributeCardsGameUI::kSortValue, "大小按钮", "MainGame.AniButtonOrderBySize_New", true},
    {TributeCardsGameUI::kSortCount, "张数按钮", "MainGame.AniButtonOrderByCount_New", true},
    {TributeCardsGameUI::kSortSuit, "花色按钮", "MainGame.AniButtonOrderByColor_New", true},
    {TributeCardsGameUI::kTrust, "托管按钮", "MainGame.AniButtonTrust_New", true},
    {TributeCardsGameUI::kShowHistory, "显示历史", "MainGame.AniButtonHistoryShow_New", true},
    {TributeCardsGameUI::kHideHistory, "隐藏历史", "MainGame.AniButtonHistoryHide_New", false},
};

// The names and the looks run in parallel: index k in both arrays is the same prop, and it is also
// the second index of propAni_.
constexpr const char* kPropNames[4] = {"送玫瑰的动画", "送钻石的动画", "送板砖的动画", "送鸡蛋的动画"};
constexpr const char* kPropLooks[4] = {"MainGame.RosePropAni", "MainGame.DiamondPropAni", "MainGame.BrickPropAni",
                                       "MainGame.EggPropAni"};

// A control of `owner` made by `create` (its name, size 1 x 1, `owner` as
// its event target), added at (0, 0) with the mouse input and visibility
// given; null when it cannot be made or added.
template <class T>
T* MakeControl(engine::GUI* owner, const char* name, bool input, bool shown) {
  // The control is handed over as a unique_ptr, so this function keeps no ownership; the pointer
  // it returns is only for use while the control stays a child of the owner.
  T* control = engine::AdoptChild(owner, std::make_unique<T>(),
                                  [&](T& c) { return c.Create(name, 1, 1, owner, 0) != FALSE; });
  if (!control) return nullptr;
  control->Enable(input ? TRUE : FALSE);
  control->Show(shown ? TRUE : FALSE);
  return control;
}

// An animation control sized to its animation.
template <class T = engine::GUI>
T* MakeAnimation(engine::GUI* owner, const char* name, const char* look, bool input, bool shown) {
  T* control = engine::AdoptChild(owner, std::make_unique<T>(), [&](T& c) {
    return c.CreateWithAnimation(name, look, 0, 0, owner, 0) != FALSE;
  });
  if (!control) return nullptr;
  control->Enable(input ? TRUE : FALSE);
  control->Show(shown ? TRUE : FALSE);
  return control;
}

// Unlike the two helpers above, this leaves the button's mouse input as NewButton set it and
// changes only the visibility.
engine::uiButton* MakeButton(engine::GUI* owner, const char* name, const char* look, bool shown) {
  engine::uiButton* button = NewButton(owner, name, look, 0, 0);
  if (button) button->Show(shown ? TRUE : FALSE);
  return button;
}

}  // namespace

TributeCardsGameUI::TributeCardsGameUI() {
  // Only entries without a handle are filled, so a view made while the fonts exist reuses them.
  // This has to come before CreateControls, which passes the handles to its labels.
  for (SharedFont& f : g_fonts)
    if (f.handle == 0) f.handle = engine::CreateFontByName("宋体", f.height, 0, f.extra);
  ResetTable(true);
}

TributeCardsGameUI::~TributeCardsGameUI() {
  // Settings are written only when the controls were built. A view whose CreateControls failed
  // never reached LoadSettings, and saving then would put the defaults over what the player had
  // stored.
  if (created_) settings_.Save();
  phrases_.reset();
  targets_.reset();
  for (int v = 0; v < kViews; ++v) {
    // The web view is unregistered while the window handle is still held, because the handle is
    // the key for the registry; after the reset there would be nothing left to look it up by.
    if (faceWindow_[v].get()) frame::WebViewRegistry::Register(faceWindow_[v].get(), nullptr);
    faceWindow_[v].reset();
  }
  // The look-request dialogs in use go back to their pool first (they are
  // the pool's to delete); the other children go with the element and the
  // pools they drew from are drained.
  ReleaseLookRequestDialogs();
  // The children have to go before the pools are drained, since card sprites such as the drag
  // marker come from a pool while being children of this element.
  RemoveAllChildren(TRUE);
  ReleasePropsItemPool();
  ReleaseCardSpritePool();
  for (SharedFont& f : g_fonts) {
    if (f.handle) engine::ReleaseXFont(f.handle);
    f.handle = 0;
  }
}

// --- creation ---

void TributeCardsGameUI::CreateFaceWindows() {
  // Without a shell window there is no parent for the face windows, so none is made and
  // faceWindow_ stays empty. They are created without WS_VISIBLE and appear only when OnNotify
  // shows them.
  HWND game = GetShellWindow();
  if (!game) return;
  for (int v = 0; v < kViews; ++v) {
    // A face window that cannot be made is missing for its view.
    faceWindow_[v].reset(CreateWindowExA(0, "static", "face", WS_CHILD, 0, 0, 120, 150, game, 0, 0, nullptr));
    if (faceWindow_[v].get()) frame::WebViewRegistry::Create(faceWindow_[v].get(), nullptr, nullptr);
  }
}

void TributeCardsGameUI::OnShellReady() {
  // Runs its work once. If the controls or the shell window are not there yet it returns without
  // setting the flag, so a later call can still do the work.
  if (shellReady_ || !created_ || !GetShellWindow()) return;
  shellReady_ = true;
  CreateFaceWindows();
  // The chat lists from the module's templates; a list that cannot be made
  // is missing.
  phrases_ = std::make_unique<QuickPhraseDialog>();
  // A list whose window cannot be made is dropped again, so a null pointer is what tells the rest
  // of the view that the list is missing.
  if (!phrases_->Create(GetShellWindow(), kQuickPhraseTemplate)) phrases_.reset();
  targets_ = std::make_unique<ChatTargetDialog>();
  if (!targets_->Create(GetShellWindow(), kChatTargetTemplate)) targets_.reset();
  if (phrases_) {
    phrases_->SetFramework(framework_);
    phrases_->SetInterval(tableOptions_.phraseSeconds);
    phrases_->SetMuted(ownMuted_ != 0);
  }
  if (targets_) targets_->SetFramework(framework_);
  PlaceChatLists();
  // LoadSettings may have run before the shell existed, when ApplySound could only set the buttons
  // and the window's topmost state was skipped. Both are applied here, now that there is a window.
  ApplySound();
  SetTopmost(this, settings_.windowTop);
}

// Stops at the first control that fails and returns false, which makes OnCreate fail too. Controls
// made up to then stay children of this element and go with it. Code elsewhere uses these pointers
// without a null check, so a control must not be made optional here without adding such checks.
bool TributeCardsGameUI::CreateControls() {
  for (auto& c : readyMark_)
    if (!(c = MakeAnimation(this, "准备标志", "MainGame.AniReady_New", false, false))) return false;
  // The panel of view 1, the player's own, takes no mouse input; those of the other views do, so
  // that OnNotify can show and hide the matching face window from their notifications.
  for (int v = 0; v < kViews; ++v)
    if (!(playerPanel_[v] = MakeAnimation(this, "玩家背景", "MainGame.AniUserInfoBack_New", v != 1, false)))
      return false;
  for (auto& c : sexMark_)
    if (!(c = MakeAnimation(this, "性别", "MainGame.AniSex_New", false, false))) return false;
  for (auto& c : nickname_) {
    if (!(c = NewLabel(this, "昵称", 110, 16, kColourWhite, FontOfHeight(13), 0, 0))) return false;
    c->Show(FALSE);
  }
  for (auto& c : propsButton_)
    if (!(c = MakeButton(this, "道具按钮", "MainGame.AniButtonProp_New", false))) return false;
  for (auto& c : placingMark_)
    if (!(c = MakeAnimation(this, "玩家名次", "MainGame.AniUserRank_New", false, false))) return false;
  for (auto& c : resistMark_)
    if (!(c = MakeAnimation(this, "抗", "MainGame.AniKang_New", false, false))) return false;
  for (auto& c : tributeMark_)
    if (!(c = MakeAnimation(this, "还供", "MainGame.AniState_New", false, false))) return false;
  for (auto& c : alarmMark_)
    if (!(c = MakeAnimation(this, "警钟", "MainGame.AniWarning_New", false, false))) return false;
  for (auto& c : cardCount_) {
    // The number's animation is set before Create runs, inside the creation step, so the control
    // already has its digits when it is created.
    c = engine::AdoptChild(this, std::make_unique<NumberSprite>(), [&](NumberSprite& n) {
      n.SetAnimation("MainGame.AniCardNumber_New");
      return n.Create("剩余张数", 1, 1, this, 0) != FALSE;
    });
    if (!c) return false;
    c->Enable(FALSE);
    c->Show(FALSE);
  }
  // The waiting animation's frames run as its animation loops them.
  for (auto& c : waiting_)
    if (!(c = MakeAnimation(this, "等待他人动画", "MainGame.AniWaitPlayer", false, true))) return false;
  if (!(tableBack_ = MakeAnimation(this, "游戏区背景", "MainGame.AniGameLogo", false, true))) return false;
  if (!(infoBack_ = MakeAnimation(this, "游戏信息背景", "MainGame.AniGameInfoBack_New", false, true))) return false;
  if (!(ourLevel_ = MakeAnimation(this, "我方级别", "MainGame.AniGameLevel_New", false, true))) return false;
  if (!(theirLevel_ = MakeAnimation(this, "对方级别", "MainGame.AniGameLevel_New", false, true))) return false;
  if (!(currentLevel_ = MakeAnimation(this, "当前级别", "MainGame.AniGameLevel_New", false, true))) return false;
  if (!(levelFinger_ = MakeAnimation(this, "等级指向", "MainGame.LevelFinger_New", false, false))) return false;
  if (!(trustHint_ = MakeAnimation(this, "托管提示", "MainGame.AniTrustHint_New", false, false))) return false;
  if (!(configHint_ = MakeAnimation(this, "托管提示", "MainGame.AniConfigHint_New", false, false))) return false;
  if (!(history_ = MakeControl<HistoryPanel>(this, "历史面版", true, true))) return false;
  history_->SetFramework(framework_);
  if (!(settingsPanel_ = MakeControl<SettingsPanel>(this, "设置面版", true, false))) return false;
  for (auto& d : leaveDialog_)
    if (!(d = MakeControl<ConfirmDialog>(this, "退出对话框", true, false))) return false;
  if (!(gift_ = MakeControl<GiftDialog>(this, "送道具", true, false))) return false;
  gift_->SetFramework(framework_);
  if (!(endPanel_ = MakeControl<EndPanel>(this, "结束面板", true, false))) return false;
  if (!(clock_ = MakeControl<TurnClock>(this, "时钟", false, false))) return false;
  for (auto& d : notice_)
    if (!(d = MakeControl<NoticeDialog>(this, "背景", true, false))) return false;
  if (!(playerInfo_ = MakeControl<PlayerInfoPanel>(this, "名称", true, false))) return false;
  if (!BuildCardAreas()) return false;
  // The slot comes from the row itself, so the order of kButtons decides only the order of
  // creation. A button that is used anywhere needs a row, as its slot in buttons_ is filled
  // nowhere else here.
  for (const ButtonSpec& spec : kButtons)
    if (!(buttons_[spec.button] = MakeButton(this, spec.name, spec.look, spec.shown))) return false;
  if (!(taskNotice_ = MakeAnimation(this, "任务背景", "MainGame.AniTaskBack_New", false, false))) return false;
  taskNotice_->SetPosition(5, 30);
  // The two labels are children of the notice and not of the table, so their positions are
  // relative to it and they travel with it when it moves.
  if (!(taskName_ = NewLabel(taskNotice_, "任务名称", 120, 16, 0xFFFFFF00u, FontOfHeight(14), 87, 33))) return false;
  if (!(taskText_ = NewLabel(taskNotice_, "任务内容", 200, 16, 0xFFFFFF00u, FontOfHeight(14), 70, 53))) return false;
  for (int v = 0; v < kViews; ++v)
    for (int k = 0; k < 4; ++k)
      if (!(propAni_[v][k] = MakeAnimation<PropAnimation>(this, kPropNames[k], kPropLooks[k], false, false)))
        return false;
  if (!(itemList_ = MakeControl<PropsItemList>(this, "ItemList", true, false))) return false;
  itemList_->SetFramework(framework_);
  // The background starts with the built-in logo texture and hidden. ApplyBackground and
  // TakeSettings later swap the texture on this same control.
  backPicture_ = engine::AdoptChild(this, std::make_unique<engine::GUI>(), [&](engine::GUI& c) {
    return c.CreateWithTexture("提示对话框", kLogoTexture, 0, 0, 0, 0, this, 0) != FALSE;
  });
  if (!backPicture_) return false;
  backPicture_->Show(FALSE);
  return true;
}

// Lays out the areas by view number, where view 1 is the player's own hand. The loop gives all
// hands the wide form first; the lines after it then change views 0, 2 and 3, so the order of the
// two parts matters.
bool TributeCardsGameUI::BuildCardAreas() {
  for (int v = 0; v < kViews; ++v) {
    if (!(handArea_[v] = MakeControl<CardArea>(this, "玩家手牌区", false, true))) return false;
    handArea_[v]->SetPerRow(54);
    handArea_[v]->SetAlign(CardArea::kAlignCentre);
    handArea_[v]->SetSpacing(20, 35);
    smallCards_[v] = engine::AdoptChild(this, std::make_unique<SmallCardArea>(), [&](SmallCardArea& c) {
      return c.Create("小牌", 0, 0, this, 0) != FALSE;
    });
    if (!smallCards_[v]) return false;
    smallCards_[v]->Enable(TRUE);
  }
  // The side views hold 8 cards to a row, aligned left for view 0 and right for view 2, so a hand
  // of 27 takes four rows: 8, 8, 8 and 3. View 3 takes 14 to a row, which makes two rows of the
  // same hand.
  handArea_[0]->SetPerRow(8);
  handArea_[0]->SetAlign(CardArea::kAlignLeft);
  handArea_[2]->SetPerRow(8);
  handArea_[2]->SetAlign(CardArea::kAlignRight);
  handArea_[3]->SetPerRow(14);
  handArea_[3]->SetAlign(CardArea::kAlignCentre);
  // Hand areas are created without mouse input, and only the player's own gets it here.
  // OnTableSnapshot turns it off again for a watcher or a locked hand.
  handArea_[1]->Enable(TRUE);
  if (!(dragArea_ = MakeControl<CardArea>(this, "浮动牌", false, false))) return false;
  dragArea_->SetPerRow(50);
  dragArea_->SetAlign(CardArea::kAlignLeft);
  // The marker's card record is the back; its picture is cleared.
  const GuandanCard marker{0, 0, 0};
  dragMarker_ = GetOneCard(this, &marker, nullptr);
  if (!dragMarker_ || !AddChild(dragMarker_, 0, 0)) {
    // A sprite that could not be added is not owned by this element, so it is given back to the
    // pool by hand. Once it is a child, RemoveAllChildren takes care of it.
    if (dragMarker_) ReturnCardSprite(dragMarker_);
    dragMarker_ = nullptr;
    return false;
  }
  dragMarker_->ClearLook();
  dragMarker_->Show(FALSE);
  // The own hand draws a drag with the floating area and the marker, so both have to exist before
  // this call.
  handArea_[1]->SetDragImages(dragArea_, dragMarker_);
  char name[32];
  for (int v = 0; v < kViews; ++v) {
    std::snprintf(name, sizeof name, "玩家%d出牌区", v);
    if (!(outArea_[v] = MakeControl<CardArea>(this, name, false, true))) return false;
    std::snprintf(name, sizeof name, "玩家%d的上一轮牌", v);
    if (!(lastTrickArea_[v] = MakeControl<CardArea>(this, name, false, false))) return false;
    for (CardArea* area : {outArea_[v], lastTrickArea_[v]}) {
      area->SetPerRow(27);
      area->SetAlign(CardArea::kAlignCentre);
      area->SetSpacing(20, 20);
    }
  }
  return true;
}

BOOL TributeCardsGameUI::OnCreate(int32_t width, int32_t height) {
  if (!GameArea::OnCreate(width, height)) return FALSE;
  // The framework is fetched before CreateControls because several panels are given the pointer as
  // they are made.
  if (frame::GetGameFramework(&framework_) != 0 || framework_ == nullptr) return FALSE;
  if (!CreateControls()) return FALSE;
  // Set only after the controls exist and before LoadSettings, which uses the settings panel and
  // the sound buttons. From here on the destructor saves the settings.
  created_ = true;
  LoadSettings();
  // The file name tested here was put into the panel by LoadSettings. A custom pattern without a
  // file name falls back to the logo.
  ApplyBackground(settings_.pattern == 1 && settingsPanel_->GetFileName()[0] != 0);
  for (engine::GUI* mark : readyMark_) mark->BringToFront();
  clock_->BringToFront();
  levelConfig_ = engine::AdoptChild(this, std::make_unique<LevelConfigDialog>(), [&](LevelConfigDialog& c) {
    return c.Create("玩家设置", 250, 300, this, 0) != FALSE;
  });
  if (!levelConfig_) return FALSE;
  levelConfig_->SetFramework(framework_);
  levelConfig_->Show(FALSE);
  if (!(infoLine_ = NewLabel(this, "一些信息", 400, 16, kColourWhite, FontOfHeight(14), 70, 7))) return FALSE;
  // The levels' pictures show their frame of the level (2 at the start).
  const uint8_t own = GetOwnSeat();
  // Partners sit two seats apart, so the next seat always belongs to the other side. With own seat
  // 3 the opponents' level is read from seat (3 + 1) % 4 = 0.
  ourLevel_->SetFrame(static_cast<int32_t>(levels_[own % 4]), TRUE, TRUE);
  theirLevel_->SetFrame(static_cast<int32_t>(levels_[(own + 1) % 4]), TRUE, TRUE);
  currentLevel_->SetFrame(static_cast<int32_t>(levelPlayed_), TRUE, TRUE);
  Layout(GetWidth(), GetHeight());
  return TRUE;
}

// --- settings ---

void TributeCardsGameUI::ApplySound() {
  buttons_[kMute]->Show(settings_.sound == 1 ? TRUE : FALSE);
  buttons_[kSoundOn]->Show(settings_.sound == 1 ? FALSE : TRUE);
  if (engine::GuiShell* shell = GetShell()) shell->EnableSound(settings_.sound == 1 ? TRUE : FALSE);
}

void TributeCardsGameUI::LoadSettings() {
  settings_.Load();
  settingsPanel_->SetFileName(settings_.url.c_str());
  ApplySound();
  // Before the shell is ready this is skipped, and OnShellReady does it later.
  if (shellReady_) SetTopmost(this, settings_.windowTop);
  if (settings_.screen == 1 && framework_)
    framework_->OnControlEvent(528, 0, 0, "Button", 0, "KW_TITLE_BAR_BTN_MAXIMIZE");
}

// Counts as loaded only if the resource can also be fetched by its name afterwards, so the picture
// is never given a texture name that finds nothing.
bool TributeCardsGameUI::RegisterBackImage(const char* file) {
  return engine::LoadResource(engine::kResourceTexture, kBackImage, file, 0) != FALSE &&
         engine::GetResource(engine::kResourceTexture, kBackImage) != nullptr;
}

// Falls back to the hidden logo both when no custom picture is wanted and when it cannot be
// loaded, without telling the player. TakeSettings is the path that reports a failure.
void TributeCardsGameUI::ApplyBackground(bool custom) {
  if (custom && RegisterBackImage(settingsPanel_->GetFileName())) {
    backPicture_->SetTexture(kBackImage, 0, 0, 0, 0, 0, 0, 255, 0, FALSE);
    backPicture_->SetSize(GetWidth(), GetHeight());
    backPicture_->Show(TRUE);
    return;
  }
  backPicture_->SetTexture(kLogoTexture, 0, 0, 0, 0, 0, 0, 255, 0, FALSE);
  backPicture_->Show(FALSE);
}

// Takes each switch from its own bit, so a switch whose bit is clear is turned off and not left as
// it was. The skin and screen settings are not part of the bits and keep their values. Nothing is
// written to storage here; the destructor does that.
void TributeCardsGameUI::TakeSettings(uint32_t bits) {
  settings_.sound = bits & kSettingSound ? 1 : 0;
  settings_.voice = bits & kSettingVoice ? 1 : 0;
  settings_.windowTop = bits & kSettingWindowTop ? 1 : 0;
  settings_.windowFlash = bits & kSettingWindowFlash ? 1 : 0;
  settings_.pattern = bits & kSettingPattern ? 1 : 0;
  settings_.url = settingsPanel_->GetFileName();
  ApplySound();
  SetTopmost(this, settings_.windowTop);
  if (settings_.pattern != 1) {
    backPicture_->Show(FALSE);
    return;
  }
  const char* file = settingsPanel_->GetFileName();
  // An empty name leaves the background as it is, although the pattern setting has already been
  // stored.
  if (file[0] == 0) return;
  if (engine::ResourceExists(engine::kResourceTexture, kBackImage)) {
    engine::ResourceManager* manager = engine::GetResourceManager();
    // The picture is moved to the logo before the old texture is removed, so that the control does
    // not name a resource that is gone. If the removal or the following load fails, the logo is
    // what it still refers to.
    backPicture_->SetTexture(kLogoTexture, 0, 0, 0, 0, 0, 0, 255, 0, FALSE);
    if (!manager || !manager->RemoveResource(engine::kResourceTexture, kBackImage)) {
      ShowText(kColourBlue, "自定义图片清除失败");
      return;
    }
  }
  if (!RegisterBackImage(file)) {
    ShowText(kColourBlue, "自定义图片加载失败");
    return;
  }
  backPicture_->SetTexture(kBackImage, 0, 0, 0, 0, 0, 0, 255, 0, FALSE);
  backPicture_->SetSize(GetWidth(), GetHeight());
  backPicture_->Show(TRUE);
}

void TributeCardsGameUI::SetSkin(uint8_t skin) {
  // Choosing the current skin again does nothing, which avoids rebuilding the frame panel for no
  // change.
  if (skin == settings_.skin) return;
  if (framework_) framework_->RebuildFramePanel(skin);
  settings_.skin = skin;
  if (infoLine_) infoLine_->BringToFront();
  // The chat view is looked up after the rebuild and not kept from before it, so the pointer
  // belongs to the panel as it now stands.
  if (framework_)
    if (engine::GUI* chat = framework_->FindControl("RichView", 0, "KW_CHAT_PANEL_RICH_VIEW")) chat->Show(TRUE);
}

void TributeCardsGameUI::ShowText(uint32_t colour, const char* text) {
  if (framework_) framework_->ShowSystemText(colour, text);
}

// --- notifications ---

LRESULT TributeCardsGameUI::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  switch (code) {
    case 528:
      // Clicks of the table's buttons (a hidden control's click is none).
      if (!sender || !sender->IsVisible()) return 0;
      OnButtonClick(sender);
      return 0;
    case kNotifySelectionChanged:
      // A wparam of 200 asks for the check without the card sound; any other value plays it.
      if (sender == handArea_[1]) CheckSelection(wparam != 200);
      return 0;
    case kNotifyPlayRequest:
      if (sender == handArea_[1]) OnCardActivated();
      return 0;
    case kNotifyLevelConfigOk:
      // For this code wparam carries a pointer to the chosen configuration, which is read during
      // the call.
      if (sender == levelConfig_) AnswerLevelConfig(reinterpret_cast<const LevelConfig*>(wparam));
      return 0;
    case kNotifyLevelConfigAccept:
      if (sender == levelConfig_) AgreeLevelConfig();
      return 0;
    case kNotifyLookAnswer:
      // Several look-request dialogs can be open at once, so the sender is recognised by its type
      // and not by comparing it with one member.
      if (auto* dialog = dynamic_cast<LookRequestDialog*>(sender)) AnswerLookRequest(dialog, wparam == 1);
      return 0;
    case kNotifyPropsChosen:
      if (sender == itemList_) UseChosenProps(static_cast<uint32_t>(wparam), static_cast<uint64_t>(lparam));
      return 0;
    case 84:
      // Clicks on the background picture are passed on as clicks on the table itself, because the
      // picture lies over it when shown. The position is given as (0, 0).
      if (sender == backPicture_) OnLButton(0, 0, static_cast<int32_t>(wparam));
      return 0;
    case kNotifyDialogAnswer:
      // The settings panel uses the same code as the leave dialogs, but its wparam holds the
      // setting bits and not an answer. The test that follows is limited to the leave dialogs, so
      // a bit value of 1 does not leave the game.
      if (sender == settingsPanel_) TakeSettings(static_cast<uint32_t>(wparam));
      // The leave dialogs' OK checks the phase again.
      if (wparam == 1 && framework_ &&
          ((sender == leaveDialog_[0] && phase_ == 0) || (sender == leaveDialog_[1] && phase_ != 0)))
        framework_->ExitGame(0);
      return 0;
    case 82:
    case 83:
      // Code 82 shows the face window of the panel that sent it and 83 hides it. A view without a
      // window is passed over.
      for (int v = 0; v < kViews; ++v)
        if (sender == playerPanel_[v] && faceWindow_[v].get())
          ShowWindow(faceWindow_[v].get(), code == 82 ? SW_SHOW : SW_HIDE);
      return 0;
    case 85:
      if (sender == backPicture_) OnRButton(0, 0, static_cast<int32_t>(wparam));
      return 0;
    case 97:
    case 98:
      for (auto& row : propAni_)
        for (PropAnimation* ani : row)
          if (sender == ani) {
            if (code == 97) {
              ani->Show(FALSE);
            } else if (engine::AnimationState* state = ani->GetAnimationState()) {
              // Arrived: played once where it stands.
              ani->SetFrame(0, FALSE, TRUE);
              state->Play(1, 1, FALSE);
            }
          }
      return 0;
    default:
      return GameArea::OnNotify(sender, code, wparam, lparam);
  }
}

// --- framework callbacks ---

int TributeCardsGameUI::OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) {
  return OnGameMessage(id, payload, size);
}


// A comparison callback: 0 means the player fits and 1 means go on looking. A watcher carries the
// number of the seat watched, so the state is tested too; otherwise a watcher could be taken for
// the player sitting there.
int TributeCardsGameUI::MatchPlayer(uint32_t kind, uint32_t seat, void*, frame::Player* player) {
  if (kind != 1) return 0;
  if (player && player->GetSeat() == seat && player->GetState() != kWatcherState) return 0;
  return 1;
}



int TributeCardsGameUI::GetVideoPanelPlacement(uint32_t low, uint32_t high, frame::VideoPanelPlacement* out) {
  frame::Player* player = nullptr;
  // The placement is written only for a player the framework knows; otherwise it is left as the
  // caller filled it. The result is 0 in both cases.
  if (out && framework_ && framework_->GetPlayer(low, high, &player) && player) {
    out->size_mode = 0;
    out->visible = 0;
  }
  return 0;
}

int TributeCardsGameUI::OnPlayerMenu(uint32_t, uint32_t, uint32_t) { return 0; }

void TributeCardsGameUI::GetGameVersion(uint32_t* version) {
  if (version) *version = kTributeCardsGameVersion;
}



}  // namespace guandan
