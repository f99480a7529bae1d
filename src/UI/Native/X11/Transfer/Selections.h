#pragma once

#include "UI/Native/X11/Server/Connection.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace UI::Native::X11
{

/// X11's way of handing data between programs, under both the clipboard and drag and drop: the owner of a selection
/// keeps the data and serves it on request, in pieces if it is large.
class Selections : noncopyable
{
public:
    /// The bytes for each type that is on offer.
    using Offer = std::map<Atom, std::string>;

    explicit Selections(const Connection& connection) : m_connection(connection) {}

    /// `onLost` is called when another program takes the selection over.
    void Own(Atom selection, Offer offer, std::function<void()> onLost = {});
    bool HasForeignOwner(Atom selection) const;
    /// None if the owner has no such type or does not answer in time. No other event is handled meanwhile.
    std::optional<std::string> Read(Atom selection, Atom type);

    /// False if the event has nothing to do with selections.
    bool HandleEvent(const XEvent& event);

private:
    using Clock = std::chrono::steady_clock;

    struct Ownership
    {
        Offer offer;
        std::function<void()> onLost;
    };

    /// Large data on its way out. The receiver asks for each piece by deleting the property.
    struct Delivery
    {
        Atom type = kNone;
        std::string bytes;
        size_t uSent = 0;
        Clock::time_point deadline;
    };

    const std::string* FindOffered(Atom selection, Atom type) const;
    void Serve(const XSelectionRequestEvent& request);
    bool Answer(const XSelectionRequestEvent& request, Atom property);
    void SendNextPiece(NativeView receiver, Atom property);
    void OnCleared(Atom selection);

    Property ReadPieces(Atom property);
    Property Take(Atom property) const;
    bool Await(int type, XEvent& event, Clock::time_point deadline) const;

    const Connection& m_connection;
    std::map<Atom, Ownership> m_owned;
    std::map<std::pair<NativeView, Atom>, Delivery> m_deliveries;
};

} // namespace UI::Native::X11
