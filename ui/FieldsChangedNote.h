#pragma once
// While a run goes on, the fields are read again only at the next Start: a
// field that differs from what that Start read gets a note in the status
// bar, so that the student does not take the run for the new values. The
// field itself takes the edit as always.

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QStatusBar;

namespace packetsim {

class TForm1;

class FieldsChangedNote : public QObject {
    Q_OBJECT
  public:
    static QString text() { return QStringLiteral("Изменения полей вступят в силу при следующем старте"); }

    FieldsChangedNote(TForm1& form1, QStatusBar& statusBar, QObject* parent = nullptr);

  private:
    using Texts = std::array<QString, 11>; // every field but the model time, which the window writes
    Texts fieldTexts() const;
    void runStarted();
    void fieldEdited();
    void withdraw();

    TForm1& form1_;
    QStatusBar& statusBar_;
    std::optional<Texts> readAtStart_;
};

} // namespace packetsim
