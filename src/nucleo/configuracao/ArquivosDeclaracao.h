#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The declarations' database files in the data folder DADOS.
namespace ArquivosDeclaracao {

// The name of a declaration's database: "TOLV2014", the declarant's number with its check digits
// (eleven for a person, fourteen for a company), the calendar year and ".FDB" (`extensao`: the same
// name with another ending, as a one-declaration backup takes).
QString NomeBanco(const QString& numero, const QString& ano, const QString& extensao = QStringLiteral(".FDB"));
// The number and year such a name holds; nothing when the name is not one (in the letter case the
// program writes it, unless `caixa` says any).
struct Chave {
  QString numero;  // with its check digits
  QString ano;
};
std::optional<Chave> LeNomeBanco(const QString& nome, Qt::CaseSensitivity caixa = Qt::CaseSensitive,
                                 const QString& extensao = QStringLiteral(".FDB"));

// Whether a file name has the form of a declaration's database: "TOLV2014", at least fifteen
// characters, ".FDB", in any letter case; never the index (Tolv.FDB) or the template
// (TOLV2014PD.FDB).
bool EhBancoDeclaracao(const QString& nome);
// The declaration databases of the data folder, in name order.
QStringList Lista();
// Moves DADOS/<arquivo> aside, inside DADOS, under a name that no declaration database takes,
// and answers that name; empty when there was no file. The file must not be attached: a file in
// use raises EColecaoError kArquivoEmUso, and so does a failed rename, unless `motivo` is given:
// it then takes the system's reason, and the answer is empty. Set aside on the disk before it answers.
QString PoeDeLado(const QString& arquivo, QString* motivo = nullptr);
// Deletes the file, checked: false when it is still there.
bool Exclui(const QString& caminho);

}  // namespace ArquivosDeclaracao
