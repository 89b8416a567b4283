#pragma once

#include <memory>

class QObject;

namespace OrbelPlayerX {

// How a presenter lets go of its dialog. Every connection the dialog sends on is cut first, so that nothing
// it emits from then on reaches the presenter that is going away; the deletion is left to the event loop,
// because the dialog's own modal loop may still be on the stack.
struct DialogDisposal
{
    void operator()(QObject* dialog) const;
};

// A presenter's dialog, created with the presenter and disposed of with it.
template <class Dialog>
using OwnedDialog = std::unique_ptr<Dialog, DialogDisposal>;

} // namespace OrbelPlayerX
