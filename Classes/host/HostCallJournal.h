#pragma once
#include "host/HostMethod.h"

// What a room above the host bridge learns of the host's answers, and how it
// stands in for the host: a level being recorded keeps every answer, and the
// same level replayed (resumed after a kill) takes them back in order, so the
// host is not asked again (no advert shown twice, no video played twice).
class HostCallJournal {
public:
    virtual ~HostCallJournal() = default;
    // Replaying: true with the answer to give in place of the host's.
    virtual bool replayedAnswer(const HostMethodId& method, bool& found, int& answer) = 0;
    // The host answered (found is false when it has no such method).
    virtual void answered(const HostMethodId& method, bool found, int answer) = 0;
};
