#pragma once
// The client folder builder: assembles, on the server computer, a folder
// "Velmora_Client" with what a client computer of a network installation
// needs (the program and its print module, its icon, "retea.ini" asking for
// the network, the connection files, the empty template databases, the
// client's own empty settings and every report template), which the user
// then copies to the client. It holds no "Data" folder: that is what makes
// the computer a client, which never publishes anything onto the server.

#include <QString>

#include "platform/ui/form.h"

class QPushButton;
class QLabel;
class QTextEdit;

namespace vel::shell {

// Where the builder takes the files from.
struct ClientFolderSources {
    QString programFolder;  // the installation root
    QString executabil;     // the program file
    QString modulTiparire;  // the print module, put beside the program
};

// Builds or refreshes "Velmora_Client" under destinatie: each copy replaces a
// file of the same name, other files stay; what cannot be made or copied is
// left out. Returns the client folder's path.
QString createClientFolder(const ClientFolderSources& surse, const QString& destinatie);

// A client's own settings records (the tables "Diverse" and "diversebis" as
// the reference template in templateFolder holds them) made anew in the
// folder; nothing is made when they cannot be.
void createLocalSettings(const QString& templateFolder, const QString& folder);

class Tfolder_client : public ui::Form {
    Q_OBJECT
public:
    explicit Tfolder_client(QWidget* parent = nullptr);

    QTextEdit* RichEdit1;
    QPushButton* Button1;
    QLabel* Label1;
    QTextEdit* folder;
    QPushButton* Button2;

    const QString& destinatie() const { return destinatie_; }
    // The program file copied into the client folder (the running one), and
    // the print module it opens beside itself (the one it found).
    QString executabil;
    QString modulTiparire;

    void Button1Click();
    void Button2Click();

protected:
    void formActivate() override;
    void formClose(ui::CloseAction& action) override;

private:
    void showDestination();

    QString destinatie_;
    bool dupaDialog_ = false;
};

inline ui::FormRef<Tfolder_client> folder_client;

// "Utilitare" > "Creează folder complet pentru client": on the server
// computer only, after a confirmation.
void Creeazfoldercompletpentruclient1Click(QWidget* owner);

}  // namespace vel::shell
