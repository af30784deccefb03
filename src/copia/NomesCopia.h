#pragma once

#include <QString>

#include <cstdint>
#include <utility>

#include "nucleo/configuracao/ConfiguracoesTolv.h"

// The names that backup archives and the files inside them go by, and the texts derived from
// them. Names that come from outside (an archive, an index read from an archive, a path the user
// typed) are compared without regard to letter case.
namespace NomesCopia {

inline const QString kExtensaoBase = QStringLiteral(".cmp");         // the whole database
inline const QString kExtensaoDeclaracao = QStringLiteral(".dbk");   // one declaration
inline const QString kArquivoPadrao = QStringLiteral("CopSeg.cmp");
inline const QString kArquivoAutomatico = QStringLiteral("copsegauto.cmp");
inline const QString kPastaCopias = QStringLiteral("CopSeg");
inline const QString kIndice = QStringLiteral("Tolv.FDB");
inline const QString kModelo = QStringLiteral("TOLV2014PD.FDB");

// Whether the name is the index database's, in any letter case.
bool EhNomeIndice(const QString& nome);
// Whether a bare name is a declaration database's as this program names them: "TOLV2014", the
// declarant's 11 or 14 digits, the four digits of the year and ".FDB", in any letter case. A
// folder part, "..", the template's name or anything else is refused.
bool EhNomeBancoDeclaracao(const QString& nome);

// The declaration database that a one-declaration archive's path names: of the file's name, the
// 23 characters before ".dbk" when they hold "TOLV" (a person's), else the 26 before it (a
// company's), with ".FDB"; upper-cased. Empty when the path has no ".dbk" or what it names is not
// a declaration database's name.
QString NomeBancoDaCopia(const QString& caminho);

// The name of a one-declaration archive: "TOLV2014", the stored number with its check digits,
// the year, ".dbk".
QString NomeCopiaDeclaracao(const QString& numeroBase, const QString& ano);

// A typed path's folder (without its last '/'; "/" for the root; empty when there is no '/') and
// the name after it.
std::pair<QString, QString> SeparaCaminho(const QString& caminho);

// The folders (without a final '/') and archive names a wizard offers, as the settings keep them
// for the backup or for the restore.
struct Lembrados {
  QString dirDefault, dirUltimo, arqDefault, arqUltimo;
};
Lembrados LeLembrados(ConfiguracoesTolv::AssistenteCopia assistente);

// Whether the path ends in the extension, in any letter case.
bool TemExtensao(const QString& caminho, const QString& extensao);

// The count of 1.4 MB diskettes that a backup of that many bytes asks for.
int QuantidadeDisquetes(int64_t tamanho);

// The restore's question before a whole database replaces the current one: both counts of
// declarations in words.
QString TextoConfirmacao(int atual, int arquivo);

// Whether a number typed in the backup's list filter ends in the check digits of the person's
// (10, 11 characters) or company's (13, 14) number whose base it starts with.
bool DigitoVerificadorConfere(const QString& texto);

// A whole count in Portuguese words, in the feminine ("duas Mil e trezentas e quarenta e cinco").
// A count outside 0 to 999,999 is taken as 9,999.
QString NumeroPorExtenso(int64_t numero);
// The words of a group of three digits.
QString CentenaPorExtenso(const QString& grupo);

}  // namespace NomesCopia
