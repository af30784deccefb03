#include "validador/ImportacaoInacabada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "plataforma/bd/Conexao.h"

namespace ImportacaoInacabada {

namespace {

const QString kPrefixo = QStringLiteral("TOLV2014");
const QString kSufixo = QStringLiteral(".FDB.importando");

// The folder's own entry on the disk too: a mark that a power cut loses is no mark.
void SincronizaPasta(const QString& pasta) {
  const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

QString NiFormatado(const QString& ni) { return ni.size() == 11 ? TCpf::FormataCpf(ni) : TCnpj::FormataCnpj(ni); }

}  // namespace

QString CaminhoMarca(const QString& chaveBanco) { return DiretorioDados() + u'/' + kPrefixo + chaveBanco + kSufixo; }

bool Marca(const QString& chaveBanco, QString& erro) {
  const QString caminho = CaminhoMarca(chaveBanco);
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, f.errorString());
    return false;
  }
  const QByteArray texto = chaveBanco.toLatin1() + "\n";
  if (f.write(texto) != texto.size() || !f.flush() || ::fsync(f.handle()) != 0) {
    erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString());
    f.close();
    QFile::remove(caminho);
    return false;
  }
  f.close();
  SincronizaPasta(DiretorioDados());
  return true;
}

bool Desmarca(const QString& chaveBanco, QString& erro) {
  const QString caminho = CaminhoMarca(chaveBanco);
  if (!QFileInfo::exists(caminho)) return true;
  if (!QFile::remove(caminho)) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1.").arg(caminho);
    return false;
  }
  SincronizaPasta(DiretorioDados());
  return true;
}

bool Marcada(const QString& chaveBanco) { return QFileInfo::exists(CaminhoMarca(chaveBanco)); }

QStringList Marcas() {
  QStringList chaves;
  const QStringList nomes =
      QDir(DiretorioDados()).entryList({kPrefixo + QStringLiteral("*") + kSufixo}, QDir::Files, QDir::Name);
  for (const QString& nome : nomes) {
    const QString chave = nome.mid(kPrefixo.size(), nome.size() - kPrefixo.size() - kSufixo.size());
    // The declarant's eleven or fourteen digits and the year.
    const bool digitos = std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.isDigit(); });
    if (digitos && (chave.size() == 15 || chave.size() == 18)) chaves << chave;
  }
  return chaves;
}

QString ExcluiDeclaracao(const QString& chaveBanco) {
  const QString ni = chaveBanco.left(chaveBanco.size() - 4);
  const QString ano = chaveBanco.right(4);
  QString falha;
  try {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetTipo(ni.size() == 11 ? 1 : 2);
    tolv.GetContribuinte().SetNiComErro(ni);
    tolv.CarregaAnoCalendario(ano);
    TColecaoTolv declaracoes;
    if (declaracoes.CarregaTolv(tolv)) declaracoes.Exclui(tolv);
    // Without the index it is not known whether a row still names the database: it stays.
    if (FalhasBanco::Indice()) return QStringLiteral("O índice de declarações não pôde ser lido.");
  } catch (const TErro& e) {
    falha = e.Mensagem();
  } catch (const EFalhaBanco& e) {
    falha = e.Mensagem();
  } catch (const std::exception& e) {
    falha = QString::fromUtf8(e.what());
  }
  if (!falha.isEmpty()) return falha;
  // A database without its index row goes too.
  try {
    if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
        conexao && conexao->arquivo().endsWith(kPrefixo + chaveBanco + QStringLiteral(".FDB"), Qt::CaseInsensitive)) {
      conexao->desconecta();
      conexao->defineArquivo(QString());
    }
  } catch (const std::exception& e) {
    qWarning("Tolv 2014: %s", e.what());
  } catch (const EFalhaBanco& e) {
    qWarning("Tolv 2014: %s", qPrintable(e.Mensagem()));
  }
  const QString caminho = DiretorioDados() + u'/' + kPrefixo + chaveBanco + QStringLiteral(".FDB");
  if (QFileInfo::exists(caminho) && (bd::Conexao::arquivoEmUso(caminho) || !ArquivosDeclaracao::Exclui(caminho)))
    return QStringLiteral("Não foi possível excluir o arquivo %1.").arg(caminho);
  return {};
}

QString Recupera() {
  QStringList avisos;
  for (const QString& chave : Marcas()) {
    const QString ni = chave.left(chave.size() - 4);
    const QString ano = chave.right(4);
    const QString falha = ExcluiDeclaracao(chave);
    QString erro;
    if (falha.isEmpty() && Desmarca(chave, erro)) {
      avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou. A declaração "
                               "incompleta foi excluída; importe o arquivo novamente.")
                    .arg(NiFormatado(ni), ano);
    } else {
      qWarning("Tolv 2014: %s", qPrintable(falha.isEmpty() ? erro : falha));
      avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou e a declaração "
                               "incompleta não pôde ser excluída: %3")
                    .arg(NiFormatado(ni), ano, falha.isEmpty() ? erro : falha);
    }
  }
  return avisos.join(u'\n');
}

}  // namespace ImportacaoInacabada
