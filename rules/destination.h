// Where a run extracts to: the folder that DefaultDir (or /D=) proposes, and the folder typed in
// the dialog as the run takes it. The system's facts come in through DestinationSystem, so that
// the rules run natively in tests. Texts are UTF-8.
#pragma once

// The longest destination, in UTF-16 units: what the dialog's field holds.
constexpr unsigned kDestinationUnits = 254;
// A destination's buffer in bytes: a little more than the longest, so that what is too long can
// be told apart; and a refusal's.
constexpr unsigned kDestinationSize = 3 * (kDestinationUnits + 2) + 1;
constexpr unsigned kDestinationMessageSize = kDestinationSize + 32;

class DestinationSystem {
public:
    enum Lookup { kUnset, kTooLong, kFound };
    // The value of the environment variable `name` in value (capacity size).
    virtual Lookup Variable(const char* name, char* value, unsigned size) const = 0;
    // The temporary folder, ending in a backslash, and the current folder, in folder (capacity
    // size); false when it does not fit.
    virtual bool TempFolder(char* folder, unsigned size) const = 0;
    virtual bool CurrentFolder(char* folder, unsigned size) const = 0;

protected:
    ~DestinationSystem() = default;
};

// `defaultDir` with each %NAME% expanded, in folder (capacity kDestinationSize); null, or the
// message that refuses it, as ProposeDestination's. A lone % and %% stay as they are. /LOG= is
// expanded by the same rules.
const char* ExpandVariables(const char* defaultDir, const DestinationSystem& system, char* folder,
                            char* message);

// The folder that `defaultDir` proposes, in folder (capacity kDestinationSize): each %NAME%
// expanded (one that is not set refuses it, never a folder of that name), then TEMP the temporary
// folder and PARAM `param`, a bare name joined to the current folder, and empty the current
// folder. Null, or the message that refuses it (in message, capacity kDestinationMessageSize,
// when it names the variable): whatever does not fit the field is refused, never cut or replaced
// by another folder.
const char* ProposeDestination(const char* defaultDir, const char* param, const DestinationSystem& system,
                               char* folder, char* message);

// The typed folder as the run makes it, in place: blanks (bytes 1 to 32) trimmed at both ends,
// every backslash a slash. Null, or the message that refuses it: nothing left, or too long.
const char* TypedDestination(char* folder);
