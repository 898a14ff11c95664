/*
 * Checks the object layer: interface queries, creation by class id or name, inner objects, calls
 * by name, events, enumerators and GUID text. Pump combines several bases into one object, Station
 * wraps a Pump as its inner object, and Broken fails while it is being built. The fixture
 * registers classes for the length of a test and then counts live objects, so a reference that
 * leaks anywhere fails the test.
 */
#include "platform/object/object.h"

#include <gmock/gmock.h>

#include "platform/object/class_registry.h"
#include "platform/object/dispatch_table.h"
#include "platform/object/enumerator.h"
#include "platform/object/events.h"

namespace lumbra {
namespace {

struct INamed : Interface<"10000000-0000-0000-0000-000000000001"_guid> {
  virtual HRESULT get_Name(std::string* name) = 0;
  virtual HRESULT put_Name(std::string_view name) = 0;
};

// Extends INamed, so an object that lists IPump has to answer for INamed as well.
struct IPump : Interface<"10000000-0000-0000-0000-000000000002"_guid, INamed> {
  virtual HRESULT Run(int32_t minutes, double rate, double* volume) = 0;
};

struct IStation : Interface<"10000000-0000-0000-0000-000000000003"_guid> {};

constexpr Guid kPumpClass = "20000000-0000-0000-0000-000000000001"_guid;
constexpr Guid kBrokenClass = "20000000-0000-0000-0000-000000000002"_guid;
// Not registered as a class, so it also serves as an unknown class id. In the same way kPumpClass
// serves as an event id that the pump never fires.
constexpr Guid kPumpEvents = "30000000-0000-0000-0000-000000000001"_guid;
constexpr DISPID kRan = 7;

// Implements one interface without being an object in its own right; Pump takes it in as a base.
class Named : public Implements<INamed> {
 public:
  HRESULT get_Name(std::string* name) override { return Give(name, name_); }
  HRESULT put_Name(std::string_view name) override { return Give(&name_, name); }

 private:
  std::string name_;
};

class Pump final : public Object<Pump, IPump, Named, MultiDispatch, EventSource> {
 public:
  // Takes and drops a reference during construction. The count must not reach zero through this
  // and destroy the object half-built.
  Pump() : EventSource(kPumpEvents) { Ref<IPump> passing = this; }

  HRESULT Run(int32_t minutes, double rate, double* volume) override {
    // Listeners run before the result is handed over, inside this call. Callers may pass null for
    // the volume, as the event test does.
    Fire(kRan, {Variant::I4(minutes)});
    return Give(volume, minutes * rate);
  }

 private:
  // The same in the other direction: a reference that comes and goes during the final release must
  // not start a second one.
  void FinalRelease() override { Ref<IPump> passing = this; }

  std::span<const DispatchMember> DispatchTable() const override {
    // Static, because the returned span refers to the table after the call has ended.
    static constexpr DispatchMember kTable[] = {Property<&INamed::get_Name, &INamed::put_Name>("Name"),
                                                Method<&IPump::Run>("Run", 3)};
    return kTable;
  }
};

class Broken final : public Object<Broken, IStation> {
  // The code returned here has to reach the caller of CreateInstance, and Create gives null.
  HRESULT FinalConstruct() override { return E_OUTOFMEMORY; }
};

class Station final : public Object<Station, IStation> {
  // Passes itself as the outer object, so the pump shares its identity and count. This works only
  // while kPumpClass is registered.
  HRESULT FinalConstruct() override { return CreateInstance(kPumpClass, this, &pump_); }
  // Interfaces that Station does not list are asked of the pump.
  HRESULT QueryUnlisted(const Guid& iid, void** out) override { return pump_->QueryInterface(iid, out); }

  // Held as IUnknown, which under the rules of aggregation is the inner object's own. Other
  // interfaces of the pump pass their queries to the station, so asking through them would go
  // round in circles.
  Ref<IUnknown> pump_;
};

class ObjectTest : public testing::Test {
  // Runs after the local references of the test are gone and before the module is destroyed.
  void TearDown() override { EXPECT_EQ(LiveObjectCount(), 0u); }

  Module module_{ClassOf<Pump>(kPumpClass, "Test.Pump.1", "Test.Pump"), ClassOf<Broken>(kBrokenClass)};
};

TEST_F(ObjectTest, AnswersListedAndExtendedInterfacesUnderOneIdentity) {
  const auto pump = CreateInstance<IPump>("test.pump");
  ASSERT_TRUE(pump);
  EXPECT_TRUE(IsSameObject(pump.As<INamed>().get(), pump.As<IDispatch>().get()));
  EXPECT_FALSE(pump.As<IStation>());
  // The second pump lives only for this expression, which is why one object is left below.
  EXPECT_FALSE(IsSameObject(pump.get(), CreateInstance("Test.Pump.1").get()));
  EXPECT_EQ(LiveObjectCount(), 1u);
}

TEST_F(ObjectTest, CreationReportsWhyItFailed) {
  Ref<IUnknown> object;
  EXPECT_EQ(CreateInstance(kBrokenClass, nullptr, &object), E_OUTOFMEMORY);
  EXPECT_EQ(CreateInstance(kPumpEvents, nullptr, &object), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(object || Broken::Create() || CreateInstance(""));
}

TEST_F(ObjectTest, AnInnerObjectSharesIdentityAndLifeWithItsOuterObject) {
  Ref<IStation> station = Station::Create();
  const Ref<IPump> pump = station.As<IPump>();
  ASSERT_TRUE(pump);
  EXPECT_TRUE(IsSameObject(pump.get(), station.get()));

  // The remaining reference to the inner pump keeps the station alive too, so both still count.
  station = nullptr;
  EXPECT_TRUE(pump.As<IStation>());
  EXPECT_EQ(LiveObjectCount(), 2u);
}

TEST_F(ObjectTest, CallsByNameConvertArgumentsAndRefuseBadOnes) {
  const Ref<IPump> pump = Pump::Create();
  Variant result;
  const auto call = [&](std::string_view name, std::vector<Variant> arguments) {
    return CallByName(pump.get(), name, arguments, &result);
  };

  // One argument sets the property and none reads it, and the name is found in any case.
  EXPECT_EQ(call("name", {Variant::Text("一号泵")}), S_OK);
  EXPECT_EQ(call("Name", {}), S_OK);
  EXPECT_EQ(result, Variant::Text("一号泵"));
  // The text "4" becomes an integer and the float a double. The output parameter is not passed but
  // comes back as the result, 4 * 2.5 = 10.
  EXPECT_EQ(call("Run", {Variant::Text("4"), Variant::R4(2.5)}), S_OK);
  EXPECT_EQ(result, Variant::R8(10));

  EXPECT_EQ(call("Run", {Variant::I4(4)}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(call("Run", {Variant::Text("four"), Variant::R8(1)}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(call("Stop", {}), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(pump.As<IDispatch>()->Invoke(99, {}, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(ObjectTest, EventsArriveInOrderAndSkipAListenerThatLeftMeanwhile) {
  const Ref<IPump> pump = Pump::Create();
  std::string heard;
  // Declared before the first subscription, whose listener clears it while an event is being
  // delivered.
  Subscription second;
  const Subscription first(pump.get(), kPumpEvents, [&](DISPID, std::span<const Variant> arguments) {
    heard += 'a';
    if (arguments[0] == Variant::I4(2)) second = {};
  });
  second = Subscription(pump.get(), kPumpEvents, [&](DISPID event, auto) { heard += event == kRan ? 'b' : '?'; });
  const Subscription other_events(pump.get(), kPumpClass, [&](DISPID, auto) { heard += '!'; });

  // The first event reaches both listeners and adds "ab". On the second, the first listener
  // removes the other before its turn, so just "a" follows.
  pump->Run(1, 1, nullptr);
  pump->Run(2, 1, nullptr);
  EXPECT_EQ(heard, "aba");
}

TEST_F(ObjectTest, ACloneOfAnEnumeratorWalksOnByItself) {
  const auto walk = MakeSnapshotEnumerator({Variant::I4(1), Variant::I4(2)});
  Ref<IEnumVARIANT> clone;
  Variant value;
  EXPECT_EQ(walk->Skip(1), S_OK);
  walk->Clone(&clone);
  // One value is left, so skipping two falls short. The clone was taken before this and still
  // stands at that value.
  EXPECT_EQ(walk->Skip(2), S_FALSE);
  EXPECT_EQ(clone->Next(&value), S_OK);
  EXPECT_EQ(value, Variant::I4(2));
  EXPECT_EQ(clone->Next(&value), S_FALSE);
}

TEST(GuidTest, TextGoesBothWaysAndBadTextIsRefused) {
  constexpr std::string_view kText = "{2D6316C7-D25B-4CDA-8EEC-EB3A7A3CBA9A}";
  // Braces are optional and case is ignored when reading, while ToString writes both braces and
  // capitals.
  EXPECT_EQ(Guid::Parse("2d6316c7-d25b-4cda-8eec-eb3a7a3cba9a")->ToString(), kText);
  // Refused for being empty, a lone brace, a brace that is never closed, a plus instead of a
  // hyphen, and a letter that is no hexadecimal digit.
  for (const char* bad : {"", "{", "{2D6316C7-D25B-4CDA-8EEC-EB3A7A3CBA9A", "2D6316C7-D25B-4CDA-8EEC+EB3A7A3CBA9A",
                          "2D6316C7-D25B-4CDA-8EEC-EB3A7A3CBA9G"}) {
    EXPECT_FALSE(Guid::Parse(bad)) << bad;
  }
  EXPECT_NE(Guid::Create(), Guid::Create());
}

}  // namespace
}  // namespace lumbra
