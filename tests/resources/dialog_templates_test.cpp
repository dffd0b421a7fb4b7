// Every dialog template the program opens exists with the controls its
// procedure addresses, and every drawn layout stays tidy: inside its frame,
// no overlapping controls, narrow forms narrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "internal/resources.h"

namespace {

// The templates the program opens (and the two it only carries), by name.
const char* const kTemplateNames[] = {
    "MESSAGEOK", "MESSAGEOKCANCEL", "MESSAGEYESNO", "GETGPSMESSAGE", "CONFIRMSTATION",
    "SURVEYSETUP", "SURVEYSETUPRE2", "SURVEYSETUP31", "SURVEYSETUP38", "SURVEYSETUP34", "SURVEYSETUP38VI2",
    "SURVEYSETUP601", "SURVEYSETUP384", "SURVEYSETUPV",
    "SYSTMG601", "SYSTEMNARROW601", "SYSTEMRE2", "SYSTEMRE2V", "SYSTEMTILT61", "SYSTEMTILT61NARROW", "SYSTEM",
    "SYSTEMNARROW", "SYSTRI384", "SYSTEMCS21", "SYSTRI38VI2",
    "ARRAYGEOMETRY", "ARRAYGEOMETRYNARROW", "ARRAYGEOMETRY31", "ARRAYGEOMETRY38", "ARRAYGEOMETRY34",
    "ARRAYGEOMETRY384", "ARRAYGEOMETRY601",
    "ALARMRE2", "GPSINPUT", "GPSINPUTNARROW", "GPSMASK", "COORDINATESUNITS",
    "DISPLAYSETUP601", "DISPLAYSETUPRE2", "DISPLAYSETUP", "DISPLAYSETUP31", "DISPLAYSETUP34", "DISPLAYSETUP38VI2",
    "DISPLAYSETUP384", "DISPLAYSETUPCS21",
    "READINGSCALE", "READINGSCALE31", "READINGSCALE34", "SPEEDSCALE",
    "DISPLAYOPTIONS31", "DISPLAYOPTIONS31NARROW", "DISPLAYOPTIONS31QLX", "DISPLAYOPTIONS31QLXNARROW",
    "MAPSCALE", "BACKGROUNDFILELOAD", "BACKGROUNDFILELOADKV", "BACKGROUNDFILEREMOVE",
    "GETNEWLINE", "NEWSTATION", "COMMENT", "AUDIOFUNCTIONS", "DRIFTREMINDER",
};

// Widens byte by byte, so each ASCII name maps to the same code points.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// Keeps only the low byte of each wide character. A null pointer gives an empty string.
std::string Narrow(const wchar_t* s) {
  std::string out;
  for (; s && *s; ++s) out += static_cast<char>(*s);
  return out;
}

// Linear search by id. It returns the first match, or null when no control has that id, and the
// absence checks further down rely on that null.
const plat::DialogControl* Control(const plat::DialogTemplate* t, int id) {
  for (int i = 0; i < t->controlCount; ++i) {
    if (t->controls[i].id == id) return &t->controls[i];
  }
  return nullptr;
}

TEST(DialogTemplates, EveryNamedTemplateExists) {
  for (const char* name : kTemplateNames) {
    // The assert stops at the first missing template, and the streamed name says which one it was.
    const plat::DialogTemplate* t = plat::FindDialogTemplate(Wide(name).c_str());
    ASSERT_NE(t, nullptr) << name;
    EXPECT_GT(t->controlCount, 0) << name;
  }
  // No template beyond the list: a stray one would be a misspelt name.
  std::set<std::string> expected(std::begin(kTemplateNames), std::end(kTemplateNames));
  // This is the reverse direction: every compiled template must be in kTemplateNames, so the list
  // and the resources match both ways.
  for (const plat::DialogTemplate* t : plat::AllDialogTemplates()) {
    EXPECT_TRUE(expected.count(Narrow(t->key.name))) << Narrow(t->key.name);
  }
}

// The ids each dialog procedure reads or writes, by layout family.
struct Needs {
  // Templates that share one procedure's layout family and are checked against the same id list.
  std::vector<const char*> templates;
  // Control ids that must be present in every template of the row.
  std::vector<int> ids;
};

TEST(DialogTemplates, ControlsTheProceduresAddress) {
  // Base ids of the survey-setup family. Most rows below extend this set through with().
  const std::vector<int> lines = {1, 2, 1113, 1114, 1115, 1116, 1117, 1118, 1119};
  // Takes the base by value, so the shared vector is left unchanged. For example, with(lines,
  // {1111, 1242}) gives the nine ids of lines followed by 1111 and 1242, eleven in all.
  auto with = [](std::vector<int> a, std::initializer_list<int> b) {
    a.insert(a.end(), b);
    return a;
  };
  // Base sets for the other families. Each row copies one and adds the ids of its own variant.
  const std::vector<int> system = {1, 2, 1001, 1002, 1126, 1125, 1134, 1136, 1138, 1244, 603, 601};
  const std::vector<int> geometry = {1, 2, 1151, 1152};
  const std::vector<int> units = {1155, 1156, 1157, 1158};
  const std::vector<int> gpsInput = {1, 2, 1163, 1164, 1165, 1166, 1167, 1168, 1169, 1246, 1248, 1247, 1249,
                                     602, 1170, 1255, 1240, 1254, 1241, 1307};
  const std::vector<int> options = {1, 2, 1214, 1215, 1216, 1217, 1218, 1219, 1225, 1226, 1227, 1228, 1229, 1230,
                                    1210, 1211, 1223, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1258,
                                    1259, 1019, 1260};
  const std::vector<int> load = {1, 2, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1282, 1304};
  // For example, the ARRAYGEOMETRY row nests with(): the four geometry ids, then 1162, then 1155
  // to 1158, nine ids in all.
  const Needs needs[] = {
      {{"CONFIRMSTATION"}, {1, 2, 717, 701, 702, 703, 704, 705, 706}},
      {{"SURVEYSETUP"}, with(lines, {1110, 1111, 1242, 720})},
      {{"SURVEYSETUPRE2"}, with(lines, {1111, 1242, 912, 913})},
      {{"SURVEYSETUP31", "SURVEYSETUP38"}, with(lines, {1111, 1172, 1173, 1305})},
      {{"SURVEYSETUP34"}, with(lines, {1110, 1111, 1173, 720, 721})},
      {{"SURVEYSETUP38VI2"}, with(lines, {1111, 1173})},
      {{"SURVEYSETUP601", "SURVEYSETUP384"}, lines},
      {{"SURVEYSETUPV"}, with(lines, {1111, 1242})},
      {{"SYSTEM", "SYSTEMNARROW"}, with(system, {1003, 1121})},
      {{"SYSTEMTILT61", "SYSTEMTILT61NARROW"}, with(system, {1003, 1121, 1127, 1135, 1309, 1310, 1311})},
      {{"SYSTEMRE2", "SYSTEMRE2V"}, with(system, {1003, 1121, 910, 911, 914, 915})},
      {{"SYSTMG601", "SYSTEMNARROW601"}, with(system, {910})},
      {{"SYSTRI384", "SYSTEMCS21"}, with(system, {1003, 1121, 1122, 911, 1245})},
      {{"SYSTRI38VI2"}, with(system, {1003, 1121, 1245})},
      {{"ARRAYGEOMETRY", "ARRAYGEOMETRYNARROW"}, with(with(geometry, {1162}), {1155, 1156, 1157, 1158})},
      {{"ARRAYGEOMETRY31", "ARRAYGEOMETRY38"}, with(geometry, {1155, 1156, 1157, 1158})},
      {{"ARRAYGEOMETRY34"}, with(geometry, {1162, 1155, 1156, 1157, 1158})},
      {{"ARRAYGEOMETRY384"}, with(geometry, {1153, 1155, 1156, 1157, 1158})},
      {{"ARRAYGEOMETRY601"}, with(geometry, {1153})},
      {{"ALARMRE2"}, {1, 2, 901, 906, 908, 900, 902, 903, 907, 905}},
      {{"GPSINPUT"}, with(gpsInput, {1306})},
      {{"GPSINPUTNARROW"}, gpsInput},
      {{"GPSMASK"}, {1, 2, 1250, 1251, 1252, 1253, 604, 1255, 1240, 1254, 1241}},
      {{"COORDINATESUNITS"}, {1, 2, 1004}},
      {{"DISPLAYSETUP601"}, {1, 2, 658, 659, 666, 667}},
      {{"DISPLAYSETUPRE2"}, {1, 2, 658, 659, 660, 666, 667, 668}},
      {{"DISPLAYSETUP", "DISPLAYSETUP31"}, {1, 2, 658, 659, 660, 661, 666, 667, 668, 669, 1202}},
      {{"DISPLAYSETUP34"}, {1, 2, 658, 659, 660, 661, 662, 663, 666, 667, 668, 669, 670, 671}},
      {{"DISPLAYSETUP38VI2"}, {1, 2, 658, 659, 660, 661, 662, 663, 664, 665, 666, 667, 668, 669, 670, 671, 672, 673, 1202}},
      {{"DISPLAYSETUP384"}, {1, 2, 658, 665, 666, 673, 1312, 1313}},
      {{"DISPLAYSETUPCS21"}, {1, 2, 658, 659, 660, 661, 666, 667, 668, 669, 1312, 1313}},
      {{"READINGSCALE", "READINGSCALE34"}, {1, 2, 1174, 1177}},
      {{"READINGSCALE31"}, {1, 2, 1174, 1177, 1183, 1185}},
      {{"SPEEDSCALE"}, {1, 2, 1191, 1192, 1193}},
      {{"DISPLAYOPTIONS31", "DISPLAYOPTIONS31NARROW"}, with(options, {1016, 1017})},
      {{"DISPLAYOPTIONS31QLX", "DISPLAYOPTIONS31QLXNARROW"}, options},
      {{"MAPSCALE"}, {1, 2, 1204, 1206, 1018, 1205, 1207, 1245}},
      {{"BACKGROUNDFILELOAD"}, load},
      {{"BACKGROUNDFILELOADKV"}, with(load, {1277})},
      {{"BACKGROUNDFILEREMOVE"}, {1, 2, 1303, 1283, 1292, 1293, 1302}},
      {{"GETNEWLINE"}, {1, 2, 1182, 1184, 1106, 1107, 1178, 1180, 1108, 1109}},
      {{"NEWSTATION"}, {1, 2, 1186, 1187, 1189, 1188}},
      {{"COMMENT"}, {1, 2, 1190}},
      {{"AUDIOFUNCTIONS"}, {1, 2, 1005, 1006, 1007}},
      {{"DRIFTREMINDER"}, {1, 2, 1245}},
  };
  // EXPECT_NE rather than ASSERT_NE lets one run report every missing control in every template,
  // not just the first.
  for (const Needs& n : needs) {
    for (const char* name : n.templates) {
      const plat::DialogTemplate* t = plat::FindDialogTemplate(Wide(name).c_str());
      ASSERT_NE(t, nullptr) << name;
      for (int id : n.ids) EXPECT_NE(Control(t, id), nullptr) << name << " lacks control " << id;
    }
  }
  // Controls a layout must not carry: the procedures read them as absent.
  EXPECT_EQ(Control(plat::FindDialogTemplate(L"GPSINPUTNARROW"), 1306), nullptr);
  // BACKGROUNDFILELOAD takes load alone, and only the KV row adds 1277.
  EXPECT_EQ(Control(plat::FindDialogTemplate(L"BACKGROUNDFILELOAD"), 1277), nullptr);
  // The QLX option layouts take options without 1016 and 1017.
  EXPECT_EQ(Control(plat::FindDialogTemplate(L"DISPLAYOPTIONS31QLX"), 1016), nullptr);
  // ARRAYGEOMETRY601 extends geometry with 1153 only, so it must lack 1155, which most other
  // array-geometry layouts carry.
  EXPECT_EQ(Control(plat::FindDialogTemplate(L"ARRAYGEOMETRY601"), 1155), nullptr);
  // SYSTEM adds only 1003 and 1121 to the system set, while the tilt layouts also add 1127.
  EXPECT_EQ(Control(plat::FindDialogTemplate(L"SYSTEM"), 1127), nullptr);
}

// Covers every compiled template, not only the listed ones, so a new combo box or owner-drawn id
// elsewhere is held to the same rule.
TEST(DialogTemplates, ListsAreDropDownListsAndOwnerDrawnButtonsAreSo) {
  for (const plat::DialogTemplate* t : plat::AllDialogTemplates()) {
    for (int i = 0; i < t->controlCount; ++i) {
      const plat::DialogControl& c = t->controls[i];
      const std::string cls = Narrow(c.className);
      if (cls == "COMBOBOX") {
        // Both low style bits must be set, which is the drop-down-list combo style, so the field
        // offers only the list's entries.
        EXPECT_EQ(c.style & 0x3u, 0x3u) << Narrow(t->key.name) << " " << c.id;
      }
      // Ids 1223 and 658 to 665 must have type 0xB (owner-drawn) in their low four style bits
      // wherever they occur; the class name is not checked here.
      if (c.id == 1223 || (c.id >= 658 && c.id <= 665)) {
        EXPECT_EQ(c.style & 0xFu, 0xBu) << Narrow(t->key.name);
      }
    }
  }
}

// A control's rectangle as the eye sees it: a combo box's height counts its
// closed field only.
struct Box {
  // Left, top, right and bottom in dialog units. Right and bottom are exclusive, as the overlap
  // test treats them.
  int l, t, r, b;
};
Box Visible(const plat::DialogControl& c) {
  // A combo's cy also covers its dropped list, so only 12 units are counted. For example, a combo
  // at y 40 with cy 100 occupies 40 to 52.
  const int h = Narrow(c.className) == "COMBOBOX" ? 12 : c.cy;
  return {c.x, c.y, c.x + c.cx, c.y + h};
}
// Type 7 in the low four bits of a BUTTON.
bool IsGroupBox(const plat::DialogControl& c) { return Narrow(c.className) == "BUTTON" && (c.style & 0xF) == 7; }

TEST(DialogTemplates, LayoutsStayInsideTheirFrameWithoutOverlaps) {
  for (const plat::DialogTemplate* t : plat::AllDialogTemplates()) {
    const std::string name = Narrow(t->key.name);
    std::vector<Box> boxes, groups;
    for (int i = 0; i < t->controlCount; ++i) {
      const plat::DialogControl& c = t->controls[i];
      const Box b = Visible(c);
      // Every control, group boxes included, must lie within 0..cx and 0..cy of its template.
      EXPECT_TRUE(b.l >= 0 && b.t >= 0 && b.r <= t->cx && b.b <= t->cy) << name << " control " << c.id << " leaves the frame";
      (IsGroupBox(c) ? groups : boxes).push_back(b);
    }
    // Each pair of non-group controls is checked once. Group boxes are kept out of this pass
    // because they enclose other controls.
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        // Strict comparisons, so boxes that only touch do not count: one ending at x 50 and the
        // next starting at 50 pass.
        const bool overlap = a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
        EXPECT_FALSE(overlap) << name << ": controls at (" << a.l << "," << a.t << ") and (" << b.l << "," << b.t << ") overlap";
      }
      // A control sits wholly inside a group box or wholly outside it.
      for (const Box& g : groups) {
        // Only ordinary controls are tested against group boxes; group boxes are never compared
        // with each other.
        const Box& a = boxes[i];
        // Edges may coincide with the group's edges.
        const bool inside = a.l >= g.l && a.r <= g.r && a.t >= g.t && a.b <= g.b;
        // Touching the group's edge from outside still counts as outside. A control with any part
        // on each side fails.
        const bool outside = a.r <= g.l || a.l >= g.r || a.b <= g.t || a.t >= g.b;
        EXPECT_TRUE(inside || outside) << name << ": control at (" << a.l << "," << a.t << ") straddles a group box";
      }
    }
  }
}

TEST(DialogTemplates, NarrowFormsFitNarrowScreens) {
  // About 1.5 pixels a dialog unit with the 8-point font: 330 units stay
  // under 500 pixels, wide forms under 640.
  for (const plat::DialogTemplate* t : plat::AllDialogTemplates()) {
    const std::string name = Narrow(t->key.name);
    // SYSTEMRE2V counts as narrow even though its name lacks NARROW.
    const bool narrow = name.find("NARROW") != std::string::npos || name == "SYSTEMRE2V";
    // Narrow forms get the lower width cap but the taller height cap. For example, 400 units at
    // about 1.5 pixels each is about 600 pixels, inside 640.
    EXPECT_LE(t->cx, narrow ? 330 : 400) << name;
    EXPECT_LE(t->cy, narrow ? 340 : 270) << name;
  }
}

}  // namespace
