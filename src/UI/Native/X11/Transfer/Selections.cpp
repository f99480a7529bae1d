/*
 * Hands data to and takes data from other programs through X selections. Own stores an offer, and
 * HandleEvent then answers requests from it: up to 64 KiB with a single property write, anything
 * larger through the INCR protocol, where m_deliveries remembers how far each receiver has got.
 * Read goes the other way, asking the owner to write into a property of our mailbox window and
 * collecting it from there. Serving moves forward just with the events passed to HandleEvent,
 * while Read blocks and polls for its own answers.
 */
#include "UI/Native/X11/Transfer/Selections.h"

#include <poll.h>

namespace UI::Native::X11
{

namespace
{

using namespace std::chrono_literals;

// Limits the wait for the owner's first answer and also each gap between the pieces of a large
// read.
constexpr auto kAnswerTimeLimit = 1s;
// For reading, this covers all pieces together. For serving, it is the idle time after which a
// delivery counts as abandoned, and it starts afresh with each piece.
constexpr auto kTransferTimeLimit = 5s;
/// Well within the largest request that any server takes.
constexpr size_t kPieceBytes = 64 << 10;
// ReadPieces tests this before each wait, so the last piece may go past it. The read then fails as
// a whole instead of returning a truncated result.
constexpr size_t kMaxTransferBytes = 64 << 20;

} // namespace

void Selections::Own(Atom selection, Offer offer, std::function<void()> onLost)
{
    // Stored before the server is told, so that a request that follows at once finds the offer. An
    // earlier offer for the same selection is replaced without a call to its onLost.
    m_owned[selection] = {std::move(offer), std::move(onLost)};
    Xlib().XSetSelectionOwner(m_connection.GetDisplay(), selection, m_connection.GetMailbox(), CurrentTime);
    // Waits until the server has processed the change, so other programs see the new owner by the
    // time this returns.
    Xlib().XSync(m_connection.GetDisplay(), False);
}

bool Selections::HasForeignOwner(Atom selection) const
{
    const NativeView owner = Xlib().XGetSelectionOwner(m_connection.GetDisplay(), selection);
    // A selection without an owner is not foreign either, so Read then looks in our own offers.
    return owner != kNone && owner != m_connection.GetMailbox();
}

bool Selections::HandleEvent(const XEvent& event)
{
    switch (event.type)
    {
    case SelectionRequest:
        Serve(event.xselectionrequest);
        return true;
    case SelectionClear:
        OnCleared(event.xselectionclear.selection);
        return true;
    case PropertyNotify:
        // A deletion is the receiver's request for more. Our own writes to its window come back as
        // PropertyNewValue and must not trigger another piece.
        if (event.xproperty.state == PropertyDelete)
            SendNextPiece(event.xproperty.window, event.xproperty.atom);
        return true;
    default:
        return false;
    }
}

// Serving

const std::string* Selections::FindOffered(Atom selection, Atom type) const
{
    const auto owned = m_owned.find(selection);
    // The pointer leads into m_owned, so it holds only until that selection is offered anew or
    // lost.
    return owned != m_owned.end() && owned->second.offer.contains(type) ? &owned->second.offer.at(type) : nullptr;
}

void Selections::Serve(const XSelectionRequestEvent& request)
{
    // Very old programs name no property.
    const Atom property = request.property != kNone ? request.property : request.target;
    // Answer runs while this initialiser is evaluated, so the data is in place before the event
    // announces it. A refusal is sent too, with no property, which spares the requestor from
    // waiting for its timeout.
    XEvent reply{.xselection = {.type = SelectionNotify,
                                .requestor = request.requestor,
                                .selection = request.selection,
                                .target = request.target,
                                .property = Answer(request, property) ? property : kNone,
                                .time = request.time}};
    Xlib().XSendEvent(m_connection.GetDisplay(), request.requestor, False, NoEventMask, &reply);
}

bool Selections::Answer(const XSelectionRequestEvent& request, Atom property)
{
    // TARGETS asks which types can be had. The list starts with TARGETS itself, so an offer of two
    // types yields three atoms.
    if (request.target == m_connection.GetAtom("TARGETS") && m_owned.contains(request.selection))
    {
        std::vector<Atom> types{request.target};
        for (const auto& [type, bytes] : m_owned.at(request.selection).offer)
            types.push_back(type);
        m_connection.SetProperty(request.requestor, property, XA_ATOM, types);
        return true;
    }

    const std::string* pBytes = FindOffered(request.selection, request.target);
    if (!pBytes)
        return false;
    if (pBytes->size() <= kPieceBytes)
    {
        m_connection.SetProperty(request.requestor, property, request.target, *pBytes);
        return true;
    }

    // A receiver that gave up midway would otherwise leave its copy of the data here. The sweep
    // happens whenever another large delivery starts.
    std::erase_if(m_deliveries, [](const auto& entry) { return entry.second.deadline < Clock::now(); });
    // Holds a copy of the bytes, so the transfer can finish even if the selection is lost or
    // offered anew meanwhile. A repeated request for the same window and property starts over.
    m_deliveries[{request.requestor, property}] = {
        .type = request.target, .bytes = *pBytes, .deadline = Clock::now() + kTransferTimeLimit};
    // Needed to hear of deletions in another program's window. It must come before the INCR
    // property is written, or a quick receiver could delete that unnoticed and the transfer would
    // stall.
    Xlib().XSelectInput(m_connection.GetDisplay(), request.requestor, PropertyChangeMask);
    // Carries the total size and no data. The first piece goes out when the receiver deletes this
    // property.
    m_connection.SetProperty(request.requestor, property, m_connection.GetAtom("INCR"), std::vector{pBytes->size()});
    return true;
}

void Selections::SendNextPiece(NativeView receiver, Atom property)
{
    const auto found = m_deliveries.find({receiver, property});
    if (found == m_deliveries.end())
        return;

    Delivery& delivery = found->second;
    // 150000 bytes go out as 65536, 65536 and 18928, followed by an empty piece. At that point
    // uSent equals the size, for which substr still gives an empty view.
    const std::string_view piece = std::string_view(delivery.bytes).substr(delivery.uSent, kPieceBytes);
    m_connection.SetProperty(receiver, property, delivery.type, piece);
    delivery.uSent += piece.size();
    delivery.deadline = Clock::now() + kTransferTimeLimit;
    // The empty piece is the receiver's end mark, so the delivery may go only after it has been
    // written.
    if (piece.empty())
        m_deliveries.erase(found);
}

void Selections::OnCleared(Atom selection)
{
    // We may have taken it back since the event was sent.
    if (Xlib().XGetSelectionOwner(m_connection.GetDisplay(), selection) == m_connection.GetMailbox())
        return;
    // The entry leaves the map before the callback runs, so the callback can call Own for the same
    // selection, and `lost` keeps the function alive during the call.
    if (const auto lost = m_owned.extract(selection); lost && lost.mapped().onLost)
        lost.mapped().onLost();
}

// Reading

std::optional<std::string> Selections::Read(Atom selection, Atom type)
{
    // Our own data is read directly. A request to ourselves would go unanswered, because
    // HandleEvent does not run while Read waits.
    if (!HasForeignOwner(selection))
    {
        const std::string* pBytes = FindOffered(selection, type);
        return pBytes ? std::optional(*pBytes) : std::nullopt;
    }

    const Atom property = m_connection.GetAtom("FRACTAVO_TRANSFER");
    Xlib().XConvertSelection(m_connection.GetDisplay(), selection, type, property, m_connection.GetMailbox(),
                             CurrentTime);

    // A late answer to an earlier request may come first.
    const Clock::time_point deadline = Clock::now() + kAnswerTimeLimit;
    XEvent event{};
    do
    {
        if (!Await(SelectionNotify, event, deadline))
            return {};
    } while (event.xselection.selection != selection || event.xselection.target != type);
    // The owner has refused the conversion.
    if (event.xselection.property == kNone)
        return {};

    // Some owners answer every request with whatever they have.
    Property answer = Take(property);
    // Take has just deleted the INCR property, which tells the owner to write the first piece. The
    // assembled result has the type of the closing piece, so the check below serves both paths.
    if (answer.type == m_connection.GetAtom("INCR"))
        answer = ReadPieces(property);
    return answer.type == type ? std::optional(std::move(answer.bytes)) : std::nullopt;
}

Property Selections::ReadPieces(Atom property)
{
    // Each wait ends after one second or at the overall limit, whichever is sooner: 4.5 seconds
    // into the transfer, half a second is left.
    const Clock::time_point deadline = Clock::now() + kTransferTimeLimit;
    std::string bytes;
    XEvent event{};
    while (bytes.size() <= kMaxTransferBytes &&
           Await(PropertyNotify, event, std::min(deadline, Clock::now() + kAnswerTimeLimit)))
    {
        // Skips the notifications that our own deletions in Take cause.
        if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue)
            continue;

        const Property piece = Take(property);
        // The notification may belong to a value that is already taken, such as the INCR
        // announcement. Then there is no type and the loop goes on; a property that exists but is
        // empty ends the transfer.
        if (piece.type != kNone && piece.bytes.empty())
            return {.type = piece.type, .bytes = std::move(bytes)};
        bytes += piece.bytes;
    }
    return {};
}

Property Selections::Take(Atom property) const
{
    // Reading and deleting belong together: in a transfer by pieces, the deletion asks the owner
    // for the next one.
    Property value = m_connection.GetProperty(m_connection.GetMailbox(), property);
    if (value.type != kNone)
        Xlib().XDeleteProperty(m_connection.GetDisplay(), m_connection.GetMailbox(), property);
    return value;
}

bool Selections::Await(int type, XEvent& event, Clock::time_point deadline) const
{
    Display* pDisplay = m_connection.GetDisplay();
    while (Clock::now() < deadline && !m_connection.IsLost())
    {
        // The owner cannot react to a request or deletion that still sits in Xlib's output buffer.
        Xlib().XFlush(pDisplay);
        // Removes just the matching event. The others stay queued for the run loop.
        if (Xlib().XCheckTypedWindowEvent(pDisplay, m_connection.GetMailbox(), type, &event))
            return true;

        // Briefly, since Xlib may have read the event already while it was writing.
        constexpr int kPollMs = 5;
        pollfd descriptor{.fd = ConnectionNumber(pDisplay), .events = POLLIN};
        poll(&descriptor, 1, kPollMs);
    }
    return false;
}

} // namespace UI::Native::X11
