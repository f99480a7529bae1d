/*
 * Connects many signals of one button to slots of one recorder, with a proxy between them that
 * supplies values fixed at connection time. The recorder appends a mark for each call, so a single
 * string shows which slots ran, in what order and with which values. The direct invocation helper
 * is checked with the same recorder.
 */
#include "Util/Object/SignalProxy.h"

#include "Util/Object/ConnectFailureLog.h"
#include "Util/Object/ObjectInvokeImpl.h"

#include <gtest/gtest.h>

namespace
{

using namespace Util;

class Button : public Object
{
    OBJECT(Button, Object);

public:
    SIGNAL(sigClicked);
    SIGNAL(sigRightClicked, int nX);
    SIGNAL(sigToggled, bool bOn);
    SIGNAL(sigTurned, float fValue);
    SIGNAL(sigChosen, uint uIndex);
    SIGNAL(sigRenamed, const String& strName);
};

class Recorder : public Object
{
    OBJECT(Recorder, Object);

public:
    SLOT(slotCycle, bool bForward) { calls += bForward ? '+' : '-'; }
    SLOT(slotId, uint uID) { calls += String::Number(uID); }
    SLOT(slotInstance, void* pInstance) { calls += pInstance == this ? '!' : '?'; }
    // Arg appends the number here, because the name has no place for it: "x" and 5 give "x5".
    SLOT(slotName, void*, uint uID, const String& strName) { calls += strName.Arg(uID); }

    String calls;
};

TEST(SignalProxy, BoundValuesTellSourcesApart)
{
    Button button;
    // Held by pointer so that it can be destroyed before the button.
    auto recorder = std::make_unique<Recorder>();
    Recorder* to = recorder.get();
    const ConnectFailureLog log;

    new SignalProxy(&button, "2sigClicked()", to, "1slotCycle(bool)", true);
    new SignalProxy(&button, "2sigRightClicked(int)", to, "1slotCycle(bool)", false);
    new SignalProxy({&button, "2sigClicked()", to, "1slotId(uint)"}, 1);
    // Two values are bound here, but the slot takes only the leading one, the instance.
    new SignalProxy({&button, "2sigClicked()", to, "1slotInstance(void*)"}, to, 0u);
    new SignalProxy({&button, "2sigClicked()", to, "1slotInstance(void*)"}, to, true);
    new SignalProxyBool({&button, "2sigToggled(bool)", to, "1slotId(uint)"}, 2);
    new SignalProxyFloat({&button, "2sigTurned(float)", to, "1slotId(uint)"}, 3);
    new SignalProxyUInt({&button, "2sigChosen(uint)", to, "1slotId(uint)"}, 4);
    new SignalProxyString({&button, "2sigRenamed(const String&)", to, "1slotName(void*,uint,const String&)"}, 5, to);
    EXPECT_EQ(log.Failures(), std::vector<std::string>());

    button.sigRightClicked(0);
    button.sigClicked();
    button.sigToggled(true);
    button.sigTurned(0.5f);
    button.sigChosen(9);
    button.sigRenamed("x");
    // The right click gives "-", the plain click runs its four proxies in connection order for
    // "+1!!", and the rest add 2, 3, 4 and "x5". The bound value wins over the signal's own, so
    // sigChosen(9) records 4.
    EXPECT_EQ(recorder->calls, "-+1!!234x5");

    recorder.reset();
    // The recorder is gone, so this click must pass without calling it.
    button.sigClicked();
}

TEST(ObjectInvokeImpl, CallsOnlyAMemberThatFits)
{
    Recorder recorder;
    ObjectInvokeImpl(&recorder, "1slotId(uint)", 7);
    // The slot needs an argument and none is given, so it is not called; an unknown slot is passed
    // over as quietly.
    ObjectInvokeImpl(&recorder, "1slotId(uint)");
    ObjectInvokeImpl(&recorder, "1slotMissing()");
    EXPECT_EQ(recorder.calls, "7");
}

} // namespace
