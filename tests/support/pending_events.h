#pragma once
// Waiting without a clock for what an input sets off: the events it posted, and those these post
// in turn, are delivered until the queue runs dry. "Nothing more comes" is then a fact about the
// queue, not about a moment waited.

namespace braess::test {

// Runs the event loop in rounds, each until a zero timer started at its beginning has fired
// (zero timers and posted events are delivered in the order they were made), until a round
// delivers nothing but timer events. Timer events with a time of their own (a cursor's blinking,
// a box closer) do not count: what they set off does. A box a posted event opens is modal, and
// the round goes on in its loop until it is closed. Returns false if the queue never ran dry
// within a generous number of rounds and a time-out against a hang.
//   a paint that posts its error box, then DeliverPendingEvents() -> the box has come and gone
bool DeliverPendingEvents();

}  // namespace braess::test
