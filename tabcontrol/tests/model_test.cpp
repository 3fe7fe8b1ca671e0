// The control model handed to the host, its lists and descriptors, and the
// exports of libpelix.so.
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "pelix_fixture.h"
#include "tabcontrol/control_procedure.h"
#include "tabcontrol/tab_record.h"

namespace pelix::test {
namespace {

// Splits a list of strings stored back to back, each ended by a zero byte and the whole by an
// empty string. Each step skips the text and its terminator, so after a 7 character entry p moves
// on by 8. A null list and one that starts with the empty string both give an empty vector.
std::vector<std::string> EnumTexts(const char* list) {
  std::vector<std::string> out;
  for (const char* p = list; p && *p; p += std::strlen(p) + 1) out.emplace_back(p);
  return out;
}

TEST(ControlModel, RecordFields) {
  const MODEL& m = kControlModel;
  EXPECT_EQ(m.usVersion, 0x0200);
  EXPECT_EQ(m.fl, 0x0000000Bu);
  EXPECT_EQ(m.fsClassStyle, 3);
  EXPECT_EQ(m.flWndStyle, 0u);
  // This size is checked again on the model loaded from the library, so both places change
  // together when the record grows.
  EXPECT_EQ(m.cbCtlExtra, 70);
  EXPECT_EQ(m.idBmpPalette, 100);
  EXPECT_STREQ(m.npszDefCtlName, "Pelix");
  EXPECT_STREQ(m.npszClassName, "PelixFrame");
  EXPECT_EQ(m.npszParentClassName, nullptr);
  EXPECT_EQ(m.nDefProp, 11);
  EXPECT_EQ(m.nDefEvent, 0);
  EXPECT_EQ(m.nValueProp, 11);
  EXPECT_EQ(m.pctlproc, &ControlProcedure);
}

// An entry is either a standard code or the address of a descriptor cast to the same type.
// Position in the list matters, because the descriptor cases below look properties up by index.
TEST(ControlModel, PropertyListHoldsStandardCodesAndCustomDescriptorsInOrder) {
  const PROPLISTENTRY standard[] = {0xFFFF, 0xFFFE, 0xFFFC, 0xFFFB, 0xFFFA, 0xFFF9, 0xFFF8, 0xFFF7,
                                    0xFFF6, 0xFFF5, 0xFFF4, 0xFFF3, 0xFFF2, 0xFFF1, 0xFFF0, 0xFFEF,
                                    0xFFEE, 0xFFED, 0xFFEC, 0xFFEB, 0xFFEA, 0xFFE9, 0xFFE6, 0xFFE0};
  const PROPLISTENTRY* list = kControlModel.npproplist;
  for (int i = 0; i < 24; ++i) EXPECT_EQ(list[i], standard[i]) << "index " << i;
  // The 24 standard codes fill indexes 0 to 23, so index 27 must hold the address of
  // kCustomProperties[3]. One more standard code follows the descriptors, and a zero entry ends
  // the list.
  for (int i = 24; i <= 36; ++i)
    EXPECT_EQ(list[i], reinterpret_cast<PROPLISTENTRY>(&kCustomProperties[i - 24])) << "index " << i;
  EXPECT_EQ(list[37], 0xFFFDu);
  EXPECT_EQ(list[38], 0u);
}

// The index counts in the whole property list, standard codes included. The offset is in bytes
// from the start of the control's record.
struct DescriptorCase {
  int index;
  const char* name;
  uint32_t flags;
  uint8_t offset;
  std::vector<std::string> texts;
  uint8_t highest;
};

TEST(ControlModel, CustomPropertyDescriptors) {
  // The offsets follow each other without padding: Style3D takes 2 bytes at 0, so the 4 byte
  // FrontTabColor starts at 2 and BackTabColor at 6. Inserting or widening a field in the record
  // shifts each offset after it. For the lists, the highest value is one less than the number of
  // texts, 8 for the nine alignments.
  const DescriptorCase cases[] = {
      {24, "Style3D", 0x00012404, 0, {}, 0},
      {25, "FrontTabColor", 0x00012405, 2, {}, 0},
      {26, "BackTabColor", 0x00012405, 6, {}, 0},
      {27, "Position", 0x00012406, 10, {"0 - Top", "1 - Bottom", "2 - Left", "3 - Right"}, 3},
      {28, "Angle", 0x00012406, 12, {"0 - 0度", "1 - 90度", "2 - 180度", "3 - 270度"}, 3},
      {29, "Style", 0x00012406, 14, {"0 - Normal", "1 - Slant", "2 - Round", "3 - Square"}, 3},
      {30,
       "Alignment",
       0x00012406,
       16,
       {"0 - Left - Top", "1 - Left - Middle", "2 - Left - Bottom", "3 - Right - Top", "4 - Right - Middle",
        "5 - Right - Bottom", "6 - Center - Top", "7 - Center - Middle", "8 - Center - Bottom"},
       8},
      {31, "TabWidth", 0x00012409, 18, {}, 0},
      {32, "TabHeight", 0x0001240B, 22, {}, 0},
      {33, "Tabs", 0x00012402, 26, {}, 0},
      {34, "CurrTab", 0x00012402, 28, {}, 0},
      {35, "FirstTab", 0x00013802, 30, {}, 0},
      {36, "(About)", 0x02013401, 32, {}, 0},
  };
  for (const DescriptorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // This cast is valid only where the list holds an address, which is the case for indexes 24 to
    // 36; a standard code would be dereferenced as a pointer.
    const auto* d = reinterpret_cast<const PROPINFO*>(kControlModel.npproplist[c.index]);
    EXPECT_STREQ(d->npszName, c.name);
    EXPECT_EQ(d->fl, c.flags);
    EXPECT_EQ(d->offsetData, c.offset);
    EXPECT_EQ(d->infoData, 0);
    EXPECT_EQ(d->dataDefault, 0);
    EXPECT_EQ(EnumTexts(d->npszEnumList), c.texts);
    // EnumTexts returns nothing for a null list and for an empty one, so this line makes sure that
    // properties without texts have a null pointer.
    EXPECT_EQ(d->npszEnumList == nullptr, c.texts.empty());
    EXPECT_EQ(d->enumMax, c.highest);
  }
}

TEST(ControlModel, EventList) {
  const EVENTLISTENTRY* list = kControlModel.npeventlist;
  const EVENTLISTENTRY rest[] = {0xF000, 0xF000, 0xFFFF, 0xFFFE, 0xFFFD, 0xFFFC, 0};
  // The first two entries are descriptor addresses, checked below, so the fixed codes start at
  // index 2. The zero at index 8 ends the list.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list[i + 2], rest[i]) << "index " << i + 2;
  const char* names[] = {"Change", "TopChange"};
  for (int i = 0; i < 2; ++i) {
    const auto* e = reinterpret_cast<const EVENTINFO*>(list[i]);
    EXPECT_STREQ(e->npszName, names[i]);
    EXPECT_EQ(e->cParms, 0);
    EXPECT_EQ(e->cwParms, 0);
    EXPECT_EQ(e->npParmTypes, nullptr);
    EXPECT_EQ(e->npszParmProf, nullptr);
    EXPECT_EQ(e->fl, 0u);
  }
}

// The host reads the custom properties at the descriptors' offsets.
TEST_F(PelixHost, HostReadsPropertiesFromTheRecordOffsets) {
  // The values go straight into the record and come back through the host, so a wrong descriptor
  // offset would show. 123456 does not fit in 16 bits, so a TabHeight read too narrowly would show
  // too.
  rec().Position = 2;
  rec().TabHeight = 123456;
  rec().FirstTab = 7;
  EXPECT_EQ(fh::GetProperty(ctl, kPropPosition), 2);
  EXPECT_EQ(fh::GetProperty(ctl, kPropTabHeight), 123456);
  EXPECT_EQ(fh::GetProperty(ctl, kPropFirstTab), 7);
  // The About entry cannot be read at run time, and FirstTab can be read but not set.
  EXPECT_THROW(fh::GetProperty(ctl, kPropAbout), fh::RuntimeError);
  EXPECT_THROW(fh::SetProperty(ctl, kPropFirstTab, 1), fh::RuntimeError);
}

TEST(SharedLibrary, LoadsRegistersAndAnswersWep) {
  fh::ResetHost();
  const int library = fh::LoadControlLibrary(PELIX_LIBRARY_PATH);
  const MODEL* m = fh::FirstModel(library);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->npszClassName, "PelixFrame");
  EXPECT_EQ(m->cbCtlExtra, 70);

  // RTLD_NOLOAD returns a handle only if the library is already in the process, so the symbols
  // below come from the copy the host loaded. The dlclose at the end gives back just this extra
  // reference.
  void* h = dlopen(PELIX_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(h, nullptr);
  auto wep = reinterpret_cast<int16_t (*)(int16_t)>(dlsym(h, "WEP"));
  ASSERT_NE(wep, nullptr);
  EXPECT_EQ(wep(0), 1);
  // The procedure is exported under the name CTLPROC only; its C++ name must not be found.
  EXPECT_NE(dlsym(h, "CTLPROC"), nullptr);
  EXPECT_EQ(dlsym(h, "ControlProcedure"), nullptr);
  dlclose(h);

  // A control made from the loaded model runs the library's own procedure.
  const HWND form = fh::CreateTopWindow(200, 100);
  const HCTL c = fh::CreateControl(m, form, 200, 100);
  // The record is reached through the host, and Tabs must already be 1 although the test has set
  // nothing.
  EXPECT_EQ(static_cast<TabRecord*>(fh::ControlRecord(c))->Tabs, 1);
  fh::DestroyControl(c);
  fh::ResetHost();
}

TEST(LibraryEntry, StoresTheInstanceHandle) {
  EXPECT_EQ(LibMain(42, 0, 0, ""), 1);
  EXPECT_EQ(LibraryInstance(), 42);
  // Puts the stored handle back to 0, so tests that run later in this process do not see 42.
  LibMain(0, 0, 0, "");
}

}  // namespace
}  // namespace pelix::test
