#include "ui/FieldsChangedNote.h"

#include "ui/RunSession.h"
#include "ui/TForm1.h"

#include <QStatusBar>

namespace packetsim {

FieldsChangedNote::FieldsChangedNote(TForm1& form1, QStatusBar& statusBar, QObject* parent)
    : QObject(parent), form1_(form1), statusBar_(statusBar) {
    RunSession& session = form1_.session();
    connect(&session, &RunSession::runStarted, this, &FieldsChangedNote::runStarted);
    connect(&session, &RunSession::runFinished, this, &FieldsChangedNote::withdraw);
    connect(&form1_, &TForm1::fieldEdited, this, &FieldsChangedNote::fieldEdited);
}

FieldsChangedNote::Texts FieldsChangedNote::fieldTexts() const {
    Texts texts;
    for (int field = 0; field < static_cast<int>(texts.size()); ++field) {
        static_assert(static_cast<int>(Field::TTT) == FieldCount - 1, "the model time is the last field");
        texts[static_cast<std::size_t>(field)] = form1_.fieldText(static_cast<Field>(field));
    }
    return texts;
}

void FieldsChangedNote::runStarted() {
    readAtStart_ = fieldTexts();
    withdraw();
}

// Typing a field back to what Start read withdraws the note again.
void FieldsChangedNote::fieldEdited() {
    if (!readAtStart_ || !form1_.session().underWay()) {
        return;
    }
    if (fieldTexts() != *readAtStart_) {
        statusBar_.showMessage(text());
    } else {
        withdraw();
    }
}

void FieldsChangedNote::withdraw() {
    if (statusBar_.currentMessage() == text()) {
        statusBar_.clearMessage();
    }
}

} // namespace packetsim
