/*
 * Reads the tile faces and the looks of tile groups from MahjongConfig.xml into tables shared by
 * the whole process, and draws tiles from them. Constructing a tile loads both tables, and later
 * loads are skipped until ResetMahTables. A tile holds a group, a gather and a value; its setters
 * only record them unless asked to refresh, and RefreshLook then finds the gather and turns the
 * three into art, frames, positions and size. Finished tiles go back to a pool, from which
 * AcquireMahTile serves new requests before it makes another.
 */
#include "chess/controls/mah_tiles.h"

#include "chess/controls/config_file.h"
#include "chess/controls/gui_values.h"
#include "chess/engine/animation.h"
#include "engine/log/engine_log.h"

#include <cstdlib>
#include <memory>
#include <tinyxml.h>

namespace chess::controls {

namespace {

// The tried flags are kept apart from the contents, because an empty table can also mean that a
// load was attempted and failed.
struct MahTables {
  bool facesTried = false;
  bool groupsTried = false;
  std::vector<MahFace> faces;
  std::map<uint8_t, MahGroup> groups;
};

// Built on first use, so no static initialisation order matters. Callers share this one instance
// by reference.
MahTables& Tables() {
  static MahTables tables;
  return tables;
}

// The attribute readers: the destination gets the default, then the
// attribute when the element has it; whether it had.
bool GetAttrString(const TiXmlElement* e, const char* name, std::string* out, const std::string& fallback) {
  *out = fallback;
  const char* value = e != nullptr ? e->Attribute(name) : nullptr;
  if (value == nullptr) return false;
  *out = value;
  return true;
}
// atoi does the parsing, so "12px" gives 12 and text without a leading number gives 0. Both still
// count as found; only a missing attribute or element gives the fallback.
bool GetAttrInt(const TiXmlElement* e, const char* name, int32_t* out, int32_t fallback) {
  *out = fallback;
  const char* value = e != nullptr ? e->Attribute(name) : nullptr;
  if (value == nullptr) return false;
  *out = std::atoi(value);
  return true;
}
// Only the low eight bits are kept: "300" is stored as 44 and "-1" as 255.
bool GetAttrByte(const TiXmlElement* e, const char* name, uint8_t* out, uint8_t fallback) {
  int32_t value = fallback;
  const bool found = GetAttrInt(e, name, &value, fallback);
  *out = static_cast<uint8_t>(value & 0xFF);
  return found;
}
// "x, y", else the two single numbers, each keeping its coordinate when
// absent.
void GetAttrPoint(const TiXmlElement* e, const char* pair, const char* x_name, const char* y_name, MahPoint* out) {
  const char* value = e != nullptr ? e->Attribute(pair) : nullptr;
  if (value != nullptr) {
    GuiPair parsed;
    ParseGuiPair(value, &parsed, GuiPair{});
    *out = MahPoint{parsed.x, parsed.y};
    return;
  }
  // The current coordinate is passed as its own fallback, so one attribute can change x while y
  // stays. When the pair attribute exists, these two are not looked at.
  GetAttrInt(e, x_name, &out->x, out->x);
  GetAttrInt(e, y_name, &out->y, out->y);
}

// The first element from `first` on, comments and other node kinds skipped.
const TiXmlElement* ElementFrom(const TiXmlNode* node) {
  while (node != nullptr && node->ToElement() == nullptr) node = node->NextSibling();
  return node != nullptr ? node->ToElement() : nullptr;
}
// Moves on by node kind, not by tag name, and needs a non-null element.
const TiXmlElement* NextElement(const TiXmlElement* element) { return ElementFrom(element->NextSibling()); }

void LogMah(const char* what) { ::engine::WriteLog(0, "[MAH_LOG]Load Mah Face Error : No %s ! ", what); }

// A gather element over the one read before it: the fields that are not
// reset inherit.
bool ReadGather(const TiXmlElement* e, MahGather* g) {
  // These fields start afresh for each gather. Block, face and joker art, their offsets, the
  // counts, the face size and the space line are left alone, so they carry over from the previous
  // gather.
  g->gatherId = 0;
  g->keyword.clear();
  g->resShadowHead.clear(), g->resShadowBody.clear(), g->resShadowTail.clear();
  g->stepWidth = g->stepHeight = g->overlap = 0;
  g->shadowStart = g->shadowEnd = MahPoint{};
  // No attribute is read into this field, so each gather that is read has a lift of 18.
  g->raiseOffset = MahPoint{0, 18};
  if (!GetAttrByte(e, "GatherID", &g->gatherId, 0)) {
    LogMah("GatherID");
    return false;
  }
  GetAttrString(e, "Keyword", &g->keyword, "");
  // The field is its own fallback: a gather without ResMahBlock keeps the block art of the one
  // before it.
  GetAttrString(e, "ResMahBlock", &g->resMahBlock, g->resMahBlock);
  GetAttrString(e, "ResMahFace", &g->resMahFace, g->resMahFace);
  GetAttrString(e, "ResJoker", &g->resJoker, g->resJoker);
  GetAttrPoint(e, "FaceOffset", "FaceX", "FaceY", &g->faceOffset);
  GetAttrPoint(e, "JokerOffset", "JokerX", "JokerY", &g->jokerOffset);
  GetAttrByte(e, "SetCount", &g->setCount, g->setCount);
  GetAttrByte(e, "PieceCount", &g->pieceCount, g->pieceCount);
  // The face size comes from the art and not from the XML. Without a name or a loaded animation,
  // the size of the previous gather stays.
  if (auto* face = g->resMahFace.empty() ? nullptr : ::chess::engine::GetAnimation(g->resMahFace.c_str())) {
    g->faceWidth = face->GetWidth();
    g->faceHeight = face->GetHeight();
  }
  GetAttrString(e, "ResShadowHead", &g->resShadowHead, "");
  GetAttrString(e, "ResShadowBody", &g->resShadowBody, "");
  GetAttrString(e, "ResShadowTail", &g->resShadowTail, "");
  GetAttrByte(e, "MahDisWidth", &g->stepWidth, 0);
  GetAttrByte(e, "MahDisHeight", &g->stepHeight, 0);
  GetAttrByte(e, "MahDisOverlap", &g->overlap, 0);
  GetAttrPoint(e, "ShadowStartOffset", "ShadowStartX", "ShadowStartY", &g->shadowStart);
  GetAttrPoint(e, "ShadowEndOffset", "ShadowEndX", "ShadowEndY", &g->shadowEnd);
  GetAttrString(e, "ResSpaceLine", &g->resSpaceLine, g->resSpaceLine);
  return true;
}

// Expects a newly made group: the strings fall back to empty, but the offset keeps whatever the
// group already holds.
void ReadGroupAttributes(const TiXmlElement* e, MahGroup* g) {
  GetAttrString(e, "Keyword", &g->keyword, "");
  GetAttrString(e, "ResShadowShowingMah", &g->resShadowShowingMah, "");
  GetAttrPoint(e, "ShadowShowingMahOffset", "ShadowShowingMahStartX", "ShadowShowingMahStartY",
               &g->shadowShowingMahOffset);
  GetAttrString(e, "ResCombListTop", &g->resCombListTop, "");
  GetAttrString(e, "ResCombListBack", &g->resCombListBack, "");
  GetAttrString(e, "ResCombListBottom", &g->resCombListBottom, "");
  GetAttrString(e, "ResCombListSelect", &g->resCombListSelect, "");
  GetAttrString(e, "ResCombListThreeMahCircle", &g->resCombListThreeMahCircle, "");
  GetAttrString(e, "ResCombListFourMahCircle", &g->resCombListFourMahCircle, "");
  GetAttrString(e, "ResCombListClose", &g->resCombListClose, "");
  GetAttrString(e, "ResCombFrom", &g->resCombFrom, "");
}

// The returned element belongs to the document, so the caller must keep the document alive while
// it walks the tree.
const TiXmlElement* ConfigRoot(TiXmlDocument* document) {
  if (!LoadEngineXml("MahjongConfig.xml", document)) return nullptr;
  return document->RootElement();
}

}  // namespace

int LoadMahFaces() {
  MahTables& t = Tables();
  if (t.facesTried) return 1;
  // Set before the file is read, so a failed load is not repeated for each new tile. A second call
  // returns 1 whatever the first one returned.
  t.facesTried = true;
  t.faces.clear();
  TiXmlDocument document;
  const TiXmlElement* root = ConfigRoot(&document);
  if (root == nullptr) return 0;
  const TiXmlElement* list = root->FirstChildElement("MahFaces");
  if (list == nullptr) return 0;
  for (const TiXmlElement* e = list->FirstChildElement("MahFace"); e != nullptr; e = NextElement(e)) {
    MahFace face;
    // The comma operator logs the missing attribute and then returns 0. Faces read before the bad
    // one stay in the table.
    if (!GetAttrByte(e, "ID", &face.id, 0)) return LogMah("ID"), 0;
    if (!GetAttrString(e, "Key", &face.key, "")) return LogMah("Key"), 0;
    if (!GetAttrByte(e, "Val", &face.val, 0)) return LogMah("Val"), 0;
    if (!GetAttrString(e, "Name", &face.name, "")) return LogMah("Name"), 0;
    t.faces.push_back(std::move(face));
  }
  return 1;
}

int LoadMahGroups() {
  MahTables& t = Tables();
  if (t.groupsTried) return 1;
  t.groupsTried = true;
  t.groups.clear();
  TiXmlDocument document;
  const TiXmlElement* root = ConfigRoot(&document);
  if (root == nullptr) return 0;
  MahGather gather;  // carried from gather to gather, across groups
  for (const TiXmlElement* e = root->FirstChildElement("MahGroup"); e != nullptr; e = NextElement(e)) {
    MahGroup group;
    if (!GetAttrByte(e, "GroupID", &group.groupId, 0)) return LogMah("GroupID"), 0;
    ReadGroupAttributes(e, &group);
    for (const TiXmlElement* child = ElementFrom(e->FirstChild()); child != nullptr; child = NextElement(child)) {
      if (!ReadGather(child, &gather)) return 0;
      // The gather is copied because the same object is the base for the next one. emplace keeps
      // the first entry, so a repeated GatherID within a group changes nothing.
      group.gathers.emplace(gather.gatherId, gather);
    }
    // A group is stored only once all its gathers have been read. If one fails, its group is
    // dropped while the earlier groups remain. The first of two equal GroupIDs wins.
    t.groups.emplace(group.groupId, std::move(group));
  }
  return 1;
}

// Clears the tried flags with the contents, so the next load reads the file again. Pointers
// obtained from the find functions are invalid afterwards.
void ResetMahTables() { Tables() = MahTables{}; }

const std::vector<MahFace>& MahFaces() { return Tables().faces; }

// The result points into the table and is good only until the tables are reset. An unknown group
// gives null.
const MahGroup* FindMahGroup(uint8_t group) {
  auto it = Tables().groups.find(group);
  return it != Tables().groups.end() ? &it->second : nullptr;
}

const MahGather* FindMahGather(uint8_t group, uint8_t gather) {
  const MahGroup* g = FindMahGroup(group);
  if (g == nullptr) return nullptr;
  auto it = g->gathers.find(gather);
  return it != g->gathers.end() ? &it->second : nullptr;
}

// An unknown group or gather gives 0, as it does for the height.
int32_t GetMahFaceWidth(uint8_t group, uint8_t gather) {
  const MahGather* g = FindMahGather(group, gather);
  return g != nullptr ? g->faceWidth : 0;
}

int32_t GetMahFaceHeight(uint8_t group, uint8_t gather) {
  const MahGather* g = FindMahGather(group, gather);
  return g != nullptr ? g->faceHeight : 0;
}

MahPoint GetMahRaise(uint8_t group, uint8_t gather) {
  const MahGather* g = FindMahGather(group, gather);
  return g != nullptr ? g->raiseOffset : MahPoint{};
}

// Returns 32 bits so that -1 for an unknown code stays distinct from the ids 0 to 255. If two
// faces share a code, the first in file order wins.
int32_t FaceIdByCode(uint8_t code) {
  for (const MahFace& face : MahFaces())
    if (face.val == code) return face.id;
  return -1;
}

std::string FaceNameByCode(uint8_t code) {
  for (const MahFace& face : MahFaces())
    if (face.val == code) return face.name;
  return "错误";
}

// An unknown key gives 0, which can't be told apart from a face whose Val is 0.
uint8_t CodeByKey(const std::string& key) {
  for (const MahFace& face : MahFaces())
    if (face.key == key) return face.val;
  return 0;
}

// --- the tile ---

Mah::Mah() {
  LoadMahFaces();
  LoadMahGroups();
}

// The sprites are the tile's children, and the three fields are plain pointers to them that
// RefreshLook uses. A field is set only after its sprite has been created and added.
BOOL Mah::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  const std::pair<const char*, GUI**> sprites[] = {{"麻将块", &block_}, {"麻将花色", &face_}, {"财神标志", &joker_}};
  for (const auto& [name, field] : sprites) {
    auto sprite = std::make_unique<GUI>();
    // Until release below, the unique_ptr owns the sprite, so a failure in either call destroys
    // it.
    if (!sprite->Create(name, 1, 1, this, 0) || !AddChild(sprite.get(), 0, 0)) return FALSE;
    sprite->Enable(FALSE);
    *field = sprite.release();
  }
  return TRUE;
}

// Passes a child's notification on as the tile's own, so the listener sees the tile as its source
// and not the sprite.
LRESULT Mah::OnNotify(GUI*, uint32_t code, WPARAM wparam, LPARAM lparam) {
  Notify(code, wparam, lparam);
  return 0;
}

// With refresh false only the ids change, so a caller can set group, gather and value and pay for
// one redraw with the last call.
int Mah::SetGroup(uint8_t id, BOOL refresh) {
  previousGroup_ = group_;
  group_ = id;
  if (refresh) RefreshLook();
  return 1;
}

int Mah::SetGather(uint8_t id, BOOL refresh) {
  previousGather_ = gather_;
  gather_ = id;
  if (refresh) RefreshLook();
  return 1;
}

int Mah::SetValue(const MahValue& value, BOOL refresh) {
  previousValue_ = value_;
  value_ = value;
  // In gather 1 a back tile is stored with the MV_FACE code. The caller's value is left as it was,
  // so value_ can differ from what was passed in.
  if (gather_ == 1 && value.code == CodeByKey("MV_BACK")) value_.code = CodeByKey("MV_FACE");
  if (refresh) RefreshLook();
  return 1;
}

void Mah::SetRaised(bool raised) {
  value_.raised = raised ? 1 : 0;
  const MahPoint lift = GetMahRaise(group_, gather_);
  // A raised tile is taller by the lift: with a face height of 60 and a lift of 18 it becomes 78,
  // and lowering it gives 60 again. The width does not change.
  SetSize(GetMahFaceWidth(group_, gather_), GetMahFaceHeight(group_, gather_) + (raised ? lift.y : 0));
}

// The children take the alpha with fixed arguments; only the tile itself gets the caller's mode
// and frame.
void Mah::SetAlphaAll(int32_t alpha, int32_t mode, int32_t frame) {
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    AdjustLookAlpha(child, alpha, 0, -1);
  AdjustLookAlpha(this, alpha, mode, frame);
}

// Returns 0 only when the group and gather are not in the table. A tile whose sprites do not exist
// yet returns 1 and is left as it is.
int Mah::RefreshLook() {
  const MahGather* g = FindMahGather(group_, gather_);
  if (g == nullptr) return 0;
  if (block_ == nullptr || face_ == nullptr || joker_ == nullptr) return 1;
  // Art is set again only when the group or gather differs from the last one loaded; a change of
  // value alone just picks frames.
  if (loadedGroup_ != group_ || loadedGather_ != gather_) {
    loadedGroup_ = group_;
    loadedGather_ = gather_;
    const std::pair<GUI*, const std::string*> looks[] = {
        {block_, &g->resMahBlock}, {face_, &g->resMahFace}, {joker_, &g->resJoker}};
    for (const auto& [sprite, name] : looks)
      name->empty() ? sprite->ClearLook() : sprite->SetAnimation(name->c_str(), 0, 0, TRUE);
  }
  // The second set of frames needs both a lying tile and a gather that has at least two sets.
  const bool second = value_.lying != 0 && g->setCount >= 2;
  if (value_.code == CodeByKey("MV_BACK")) {
    SetName(FaceNameByCode(value_.code).c_str());
    Enable(FALSE);
    block_->Show(TRUE);
    face_->Show(FALSE);
    joker_->Show(FALSE);
    block_->SetFrame(second ? kBlockLyingBack : kBlockStandingBack, TRUE, FALSE);
    face_->SetPosition(g->faceOffset.x, g->faceOffset.y);
    joker_->SetPosition(g->jokerOffset.x, g->jokerOffset.y);
    return 1;
  }
  const int32_t id = FaceIdByCode(value_.code);
  // A code without a face keeps the previous frames, name and visibility.
  if (id < 0) return 1;
  SetName(FaceNameByCode(value_.code).c_str());
  // A lying tile is disabled, and standing it up enables it again.
  Enable(value_.lying == 0);
  block_->Show(TRUE);
  face_->Show(TRUE);
  block_->SetFrame(second ? kBlockLying : kBlockStanding, TRUE, FALSE);
  // The lying faces follow the standing ones in the same animation: with 42 pieces, face 5 is
  // frame 5 standing and frame 47 lying.
  face_->SetFrame(id + (second ? g->pieceCount : 0), TRUE, FALSE);
  joker_->Show(value_.joker != 0);
  if (value_.joker >= 1 && value_.joker <= 9) {
    // Joker values count from 1 and frames from 0, so 3 shows frame 2. If the animation has fewer
    // than 3 frames, frame 0 is shown instead.
    joker_->SetFrame(joker_->GetFrameCount() >= value_.joker ? value_.joker - 1 : 0, TRUE, FALSE);
  } else if (value_.joker == 100) {
    joker_->PlayAnimation(-1, 1, FALSE);
  } else {
    joker_->StopAnimation();
  }
  face_->SetPosition(g->faceOffset.x, g->faceOffset.y);
  joker_->SetPosition(g->jokerOffset.x, g->jokerOffset.y);
  SetRaised(value_.raised != 0);
  return 1;
}

// --- the pool ---

namespace {

// Owns only the tiles that wait for reuse; a tile handed out is not in the list.
std::vector<std::unique_ptr<Mah>>& TilePool() {
  static std::vector<std::unique_ptr<Mah>> pool;
  return pool;
}

}  // namespace

Mah* AcquireMahTile(GUI* owner) {
  auto& pool = TilePool();
  Mah* tile = nullptr;
  if (pool.empty()) {
    auto made = std::make_unique<Mah>();
    if (!made->Create("麻将", 1, 1, owner, 0)) return nullptr;
    tile = made.release();
  } else {
    // The oldest returned tile goes out first. Its group, gather and value are those of its last
    // use, so the new user has to set them.
    tile = pool.front().release();
    pool.erase(pool.begin());
  }
  tile->SetEventTarget(owner);
  return tile;
}

void ReleaseMahTile(Mah* tile) {
  if (tile == nullptr) return;
  // Full opacity is restored before the tile is stored, so a faded tile does not come back faded
  // to its next user.
  tile->SetAlphaAll(255, 0, -1);
  // The pool takes ownership here, so releasing the same tile twice would give it two owners.
  TilePool().emplace_back(tile);
}

size_t MahTilePoolSize() { return TilePool().size(); }
void DestroyMahTilePool() { TilePool().clear(); }

}  // namespace chess::controls
