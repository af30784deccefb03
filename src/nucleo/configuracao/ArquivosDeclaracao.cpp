/*
 * Names, recognises, lists and sets aside the declaration database files in the data folder.
 * NomeBanco and LeNomeBanco build a name from a number and a four-digit year and split it back
 * into those parts. Lista keeps only regular files that pass EhBancoDeclaracao, sorted by name.
 * PoeDeLado renames a file that is not in use to a fresh, timestamped name.
 */
#include "nucleo/configuracao/ArquivosDeclaracao.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

#include <sys/stat.h>

#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace ArquivosDeclaracao {

namespace {

const QString kPrefixo = QStringLiteral("TOLV2014");

}  // namespace

QString NomeBanco(const QString& numero, const QString& ano, const QString& extensao) {
  return kPrefixo + numero + ano + extensao;
}

std::optional<Chave> LeNomeBanco(const QString& nome, Qt::CaseSensitivity caixa, const QString& extensao) {
  if (!nome.startsWith(kPrefixo, caixa) || !nome.endsWith(extensao, caixa)) return std::nullopt;
  // The key is the part between the prefix and the extension.
  const QStringView chave = QStringView(nome).mid(kPrefixo.size(), nome.size() - kPrefixo.size() - extensao.size());
  const qsizetype digitos = chave.size() - 4;
  // The last four characters are the year, so a key of 15 or 18 digits gives a number of 11 or 14
  // digits.
  if (digitos != 11 && digitos != 14) return std::nullopt;
  for (const QChar c : chave)
    if (c < u'0' || c > u'9') return std::nullopt;
  return Chave{chave.left(digitos).toString(), chave.right(4).toString()};
}

bool EhBancoDeclaracao(const QString& nome) {
  static const QRegularExpression padrao(
      u'^' + kPrefixo + QStringLiteral(".{15,}\\.FDB$"), QRegularExpression::CaseInsensitiveOption);
  const QString maiusculo = nome.toUpper();
  // These two names fit the pattern but are never treated as declarations.
  if (maiusculo == u"TOLV.FDB" || maiusculo == u"TOLV2014PD.FDB") return false;
  return padrao.match(nome).hasMatch();
}

QStringList Lista() {
  QStringList bancos;
  const PastaSegura dados(Pastas::dados());
  for (const QString& nome : dados.Nomes())
    if (EhBancoDeclaracao(nome))
      if (const std::optional<struct stat> info = dados.Estado(nome); info && !S_ISDIR(info->st_mode)) bancos << nome;
  bancos.sort();
  return bancos;
}

QString PoeDeLado(const QString& arquivo, QString* motivo) {
  const QString caminho = Pastas::dados() + u'/' + arquivo;
  const PastaSegura dados(Pastas::dados());
  // An empty result means there was nothing to move.
  if (!dados.Existe(arquivo)) return {};
  // A file that is open in the database is never renamed.
  if (bd::Conexao::arquivoEmUso(caminho)) throw EColecaoError(Mensagens::kArquivoEmUso, arquivo);
  // Ends in neither ".FDB" nor anything the program lists: kept for the user, never adopted.
  const QString base = arquivo + QStringLiteral(".anterior-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString novo = base;
  // If the timestamped name is taken, "-2", "-3" and so on are added until a free name is found.
  for (int n = 2; dados.Existe(novo); ++n) novo = base + u'-' + QString::number(n);
  if (QString porque; !Durabilidade::Renomeia(dados, arquivo, dados, novo, &porque)) {
    // Without a place to report the reason, a failed rename throws like a file in use; with one,
    // it returns empty.
    if (!motivo) throw EColecaoError(Mensagens::kArquivoEmUso, arquivo);
    *motivo = porque;
    return {};
  }
  return novo;
}

bool Exclui(const QString& caminho) { return PastaSegura::RemoveArquivo(caminho); }

}  // namespace ArquivosDeclaracao
