#include "validador/ImportacaoInacabada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "nucleo/colecoes/DeclaracaoGuardada.h"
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
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"

namespace ImportacaoInacabada {

namespace {

const QString kPrefixo = QStringLiteral("TOLV2014");
const QString kSufixo = QStringLiteral(".FDB.importando");

QString NiFormatado(const QString& ni) { return ni.size() == 11 ? TCpf::FormataCpf(ni) : TCnpj::FormataCnpj(ni); }

// The marks this process holds, each open with its lock for as long as its import runs.
std::map<QString, std::unique_ptr<ArquivoTrava>>& Abertas() {
  static std::map<QString, std::unique_ptr<ArquivoTrava>> abertas;
  return abertas;
}

void Solta(const QString& chaveBanco) { Abertas().erase(chaveBanco); }

// What to do about a mark this user cannot open: whether its import is alive cannot be known.
const QString kPecaPermissao = QStringLiteral(
    "Peça ao dono do arquivo ou a um administrador que permita a todos os usuários ler e gravar esse arquivo, "
    "quando nenhuma importação estiver em andamento");

QString TextoErrno() { return ErroSistema::Motivo(errno); }

}  // namespace

QString CaminhoMarca(const QString& chaveBanco) { return DiretorioDados() + u'/' + kPrefixo + chaveBanco + kSufixo; }

bool Marca(const QString& chaveBanco, QString& erro) {
  Solta(chaveBanco);
  const QString caminho = CaminhoMarca(chaveBanco);
  auto marca = std::make_unique<ArquivoTrava>(caminho);
  // The lock before the contents: a mark that a live import holds is its own. One this user may only
  // read is not rewritten, nor removed.
  switch (marca->Trava(true, true)) {
    case ArquivoTrava::Resultado::Travada: break;
    case ArquivoTrava::Resultado::Ocupada:
      erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(caminho);
      return false;
    case ArquivoTrava::Resultado::Inacessivel:
      erro = QStringLiteral("Não foi possível abrir o arquivo %1, que marca uma importação desta declaração: %2. %3, "
                            "e tente novamente.")
                 .arg(caminho, marca->Motivo(), kPecaPermissao);
      return false;
    case ArquivoTrava::Resultado::Falhou:
      erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, marca->Motivo());
      return false;
    case ArquivoTrava::Resultado::Recusada:
      erro = QStringLiteral("Não foi possível usar o arquivo %1, que marca uma importação desta declaração: %2. %3")
                 .arg(caminho, marca->Motivo(), marca->Remedio());
      return false;
  }
  const int fd = marca->Descritor();
  const QByteArray texto = chaveBanco.toLatin1() + "\n";
  const auto sincroniza = [fd] {
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
  };
  if (::ftruncate(fd, 0) != 0 || ::write(fd, texto.constData(), size_t(texto.size())) != texto.size() || !sincroniza()) {
    erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, TextoErrno());
    marca.reset();
    QFile::remove(caminho);
    return false;
  }
  Abertas()[chaveBanco] = std::move(marca);
  // The folder's own entry on the disk too: a mark that a power cut loses is no mark.
  if (QString motivo; !Durabilidade::SincronizaPasta(DiretorioDados(), &motivo))
    qWarning("Tolv 2014: a pasta %s não foi gravada no disco: %s", qUtf8Printable(DiretorioDados()), qUtf8Printable(motivo));
  return true;
}

bool Desmarca(const QString& chaveBanco, QString& erro) {
  const QString caminho = CaminhoMarca(chaveBanco);
  // Let go once gone: no recovery may find it in between, unlocked. Its removal is on the disk
  // before this answers.
  QString motivo;
  const bool removida = Durabilidade::RemoveMarca(caminho, &motivo);
  Solta(chaveBanco);
  if (!removida) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(caminho, motivo);
    return false;
  }
  return true;
}

bool Marcada(const QString& chaveBanco) {
  const QString caminho = CaminhoMarca(chaveBanco);
  // Only a plain file is a mark: what else stands under its name no import made.
  return !AberturaSegura::Confere(caminho).recusado && QFileInfo::exists(caminho);
}

bool EmUso(const QString& chaveBanco) {
  ArquivoTrava marca(CaminhoMarca(chaveBanco));
  const ArquivoTrava::Resultado r = marca.Trava(false);
  // One that cannot be opened may be held: it is taken as held.
  return r == ArquivoTrava::Resultado::Ocupada || r == ArquivoTrava::Resultado::Inacessivel;
}

QStringList Marcas() {
  QStringList chaves;
  // Whatever stands under a mark's name, so that what is no mark is told.
  const QStringList nomes = QDir(DiretorioDados())
                                .entryList({kPrefixo + QStringLiteral("*") + kSufixo},
                                           QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
    // Held while its declaration goes: no import of it starts meanwhile.
    ArquivoTrava marca(CaminhoMarca(chave));
    const ArquivoTrava::Resultado r = marca.Trava(false);
    if (r == ArquivoTrava::Resultado::Inacessivel) {
      avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, pode não ter terminado, mas o "
                               "arquivo %3, que a marca, não pode ser aberto: %4. A declaração fica como está. %5: se "
                               "a importação não terminou, a declaração incompleta será excluída na próxima vez que "
                               "o programa iniciar.")
                    .arg(NiFormatado(ni), ano, marca.Caminho(), marca.Motivo(), kPecaPermissao);
      continue;
    }
    // Planted under the mark's name (a link, a folder, ...): no import made it, and its declaration
    // is no business of it.
    if (r == ArquivoTrava::Resultado::Recusada) {
      avisos << QStringLiteral("Com o nome da marca de uma importação da declaração de %2, ano-calendário %3, há o "
                               "arquivo %1, que nenhuma importação deixou: %4. Nada foi excluído. %5")
                    .arg(marca.Caminho(), NiFormatado(ni), ano, marca.Motivo(), marca.Remedio());
      continue;
    }
    // Its import runs (the declaration is being made, not left behind), or the mark went meanwhile.
    if (r != ArquivoTrava::Resultado::Travada) continue;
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
  if (const QString repostas = DeclaracaoGuardada::RepoeTodas(); !repostas.isEmpty()) avisos << repostas;
  return avisos.join(u'\n');
}

}  // namespace ImportacaoInacabada
