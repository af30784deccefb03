#include "nucleo/colecoes/ImportacaoInacabada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/MudancaNomeBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/CopiaTravada.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/PastaTrabalho.h"
#include "plataforma/sistema/Pastas.h"

namespace ImportacaoInacabada {

namespace {

const QString kSufixoMarca = QStringLiteral(".FDB.importando");
const QString kSufixoCopia = QStringLiteral(".antes-da-importacao");
// What a copy is written under until it is whole.
const QString kParcial = QStringLiteral(".parcial");
const QString kSufixoSemCopia = QStringLiteral(".importacao-sem-copia");
// The folders of the user's runs in DADOS that keep a record whose name there holds another user's file.
const QString kPrefixoPrivada = QStringLiteral(".importacao-");

constexpr auto kProprio = ArquivoTrava::Uso::Proprio;

// The records this process holds, each open with its lock for as long as its import runs.
std::map<QString, std::unique_ptr<ArquivoTrava>>& MarcasAbertas() {
  static std::map<QString, std::unique_ptr<ArquivoTrava>> marcas;
  return marcas;
}
struct CopiaAberta {
  CopiaTravada copia;
  QString caminho;
};
std::map<QString, CopiaAberta>& CopiasAbertas() {
  static std::map<QString, CopiaAberta> copias;
  return copias;
}
// What an import with no copy stored so far, beside its open record.
struct SemCopiaAberta {
  std::unique_ptr<ArquivoTrava> registro;
  QString arquivo;
  int64_t linhas = 0;
  int64_t linha = 0;
  bool cabecalho = false;
};
std::map<QString, SemCopiaAberta>& SemCopiasAbertas() {
  static std::map<QString, SemCopiaAberta> registros;
  return registros;
}

std::function<void(const QString&)>& Aviso() {
  static std::function<void(const QString&)> aviso;
  return aviso;
}

void Avisa(const QString& texto) {
  if (texto.isEmpty()) return;
  if (Aviso())
    Aviso()(texto);
  else
    qWarning("Tolv 2014: %s", qPrintable(texto));
}

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }
QString Dados(const QString& nome) { return Pastas::dados() + u'/' + nome; }

// The declaration's key (its declarant's number and year) in a name that begins with it.
QString Chave(const QString& nome) {
  const qsizetype fim = nome.indexOf(QStringLiteral(".FDB"), 0, Qt::CaseInsensitive);
  const std::optional<ArquivosDeclaracao::Chave> chave =
      fim < 0 ? std::nullopt : ArquivosDeclaracao::LeNomeBanco(nome.left(fim + 4), Qt::CaseInsensitive);
  return chave ? chave->numero + chave->ano : QString();
}

// The mark of the declaration of that key.
QString NomeMarca(const QString& chaveBanco) { return ArquivosDeclaracao::NomeBanco(chaveBanco, {}, kSufixoMarca); }

// "de 11.444.777/0001-61, ano-calendário 2013", from a name that begins with the declaration's key;
// empty when it does not.
QString DeQuem(const QString& nome) {
  const QString chave = Chave(QFileInfo(nome).fileName());
  if (chave.size() < 15) return {};
  return QStringLiteral("de %1, ano-calendário %2").arg(TNiContribuinte::FormataNi(chave.left(chave.size() - 4)), chave.right(4));
}

// "na declaração de 11.444.777/0001-61, ano-calendário 2013,", from the database's name.
QString NaDeclaracao(const QString& banco) {
  const QString quem = DeQuem(banco);
  return quem.isEmpty() ? QStringLiteral("no banco de dados %1").arg(Nativo(banco))
                        : QStringLiteral("na declaração %1,").arg(quem);
}

// Another user's file is told once a run, whoever meets it first.
QString UmaVez(const QString& caminho, const QString& texto) {
  static std::set<QString> contados;
  return contados.insert(caminho).second ? texto : QString();
}

// What stands under the name (never through a link), when it is not the user's: its owner.
std::optional<uid_t> DonoAlheio(const QString& caminho) {
  const std::optional<struct stat> visto = PastaSegura(PastaSegura::PastaDe(caminho)).Estado(PastaSegura::NomeDe(caminho));
  if (!visto || Confianca::DoUsuario(*visto)) return std::nullopt;
  return visto->st_uid;
}

const QString kDaMarca = QStringLiteral("da marca de uma importação");
const QString kDaCopia = QStringLiteral("da cópia que uma importação guarda");
const QString kDoRegistro = QStringLiteral("do registro de uma importação");

// Another user's file under the name of one of the user's records: never acted on, and told once a
// run with whose it is and what to do. `doQue`: the record whose name it has; `ato`: what makes such
// a record ("importação", "troca de número").
QString TextoAlheio(const QString& caminho, uid_t dono, const QString& doQue, const QString& ato) {
  const QString quem = DeQuem(caminho);
  const QString usuario = Confianca::NomeUsuario(dono);
  return UmaVez(caminho,
                QStringLiteral("O arquivo %1 pertence ao usuário %2, não a você: tem o nome %3%4, mas nenhuma %5 sua o "
                               "deixou, e o programa o deixa como está, sem usá-lo. Se nenhuma %5 desse usuário estiver "
                               "em andamento, peça a ele ou a um administrador que exclua o arquivo.")
                    .arg(Nativo(caminho), usuario, doQue,
                         quem.isEmpty() ? QString() : QStringLiteral(" da declaração ") + quem, ato));
}

// The same, for whatever stands under the name: empty when it is the user's, or nothing is there.
QString AvisoAlheio(const QString& caminho, const QString& doQue, const QString& ato = QStringLiteral("importação")) {
  const std::optional<uid_t> dono = DonoAlheio(caminho);
  return dono ? TextoAlheio(caminho, *dono, doQue, ato) : QString();
}

// The user's own folders of runs in DADOS (this process's among them, and those other live runs
// hold), by path, in name order: only the user may enter them, so what they hold is the user's.
QStringList PastasPrivadas() {
  const PastaSegura dados(Pastas::dados());
  static const QRegularExpression padrao(u'^' + QRegularExpression::escape(kPrefixoPrivada) +
                                         QStringLiteral("[A-Za-z0-9]+$"));
  QStringList pastas;
  for (const QString& nome : dados.Nomes()) {
    if (!padrao.match(nome).hasMatch()) continue;
    if (const std::optional<struct stat> visto = dados.Estado(nome); !visto || !S_ISDIR(visto->st_mode)) continue;
    if (dados.Subpasta(nome).Propria()) pastas << dados.Caminho(nome);
  }
  pastas.sort();
  return pastas;
}

// This run's folder, made when a record of it first needs it and held while the run lives.
PastaTrabalho& Privada() {
  static PastaTrabalho pasta;
  return pasta;
}

// The run's folder's path; empty, with the reason, when it could not be made.
QString PastaDaExecucao(QString& erro) {
  if (Privada().Aberta()) return Privada().Caminho();
  const PastaSegura dados(Pastas::dados());
  PastaTrabalho nova = PastaTrabalho::Cria(dados, kPrefixoPrivada);
  QString motivo;
  if (!nova.Aberta()) {
    motivo = nova.Situacao().Texto();
  } else if (!Durabilidade::SincronizaPasta(nova.Pasta(), &motivo) || !Durabilidade::SincronizaPasta(dados, &motivo)) {
    // Its entry on the disk before anything of it is told there.
    nova.Remove(dados);
  } else {
    Privada() = std::move(nova);
    return Privada().Caminho();
  }
  erro = QStringLiteral("Não foi possível criar uma pasta para esta importação em %1: %2").arg(Nativo(Pastas::dados()), motivo);
  return {};
}

// A folder of runs with nothing left in it but its lock goes: this run's once its records are gone,
// another's once its run is over (nobody holds it).
void RemoveSeVazia(const QString& caminho) {
  const PastaSegura dados(Pastas::dados());
  const bool propria = Privada().Aberta() && Privada().Caminho() == caminho;
  PastaTrabalho deixada;
  if (!propria) deixada = PastaTrabalho::Deixada(dados, PastaSegura::NomeDe(caminho));
  PastaTrabalho& pasta = propria ? Privada() : deixada;
  if (!pasta.Aberta() || pasta.Pasta().Nomes() != QStringList{PastaTrabalho::kTrava}) return;
  if (QString motivo; !pasta.Remove(dados, &motivo) || !Durabilidade::SincronizaPasta(dados, &motivo))
    qWarning("Tolv 2014: a pasta %s não foi removida: %s", qUtf8Printable(caminho), qUtf8Printable(motivo));
}

void RemoveSeVaziaDe(const QString& caminhoRegistro) {
  const QString pasta = PastaSegura::PastaDe(caminhoRegistro);
  if (PastaSegura::NomeDe(pasta).startsWith(kPrefixoPrivada)) RemoveSeVazia(pasta);
}

// Where this run keeps the record `nome`: DADOS, unless another user's file stands under that name
// there (or under `outro`), which a folder with the sticky bit keeps from being removed or replaced
// and which the user's record must never stand for: then the run's own folder, and the other user's
// file is told. Empty, with the reason, when that folder could not be made.
QString LugarDoRegistro(const QString& nome, QString& erro, const QString& outro = {}) {
  for (const QString& n : {nome, outro}) {
    if (n.isEmpty()) continue;
    if (const std::optional<uid_t> dono = DonoAlheio(Dados(n))) {
      const QString& doQue = n.endsWith(kSufixoMarca) ? kDaMarca : n.endsWith(kSufixoSemCopia) ? kDoRegistro : kDaCopia;
      Avisa(TextoAlheio(Dados(n), *dono, doQue, QStringLiteral("importação")));
      return PastaDaExecucao(erro);
    }
  }
  return Pastas::dados();
}

// The user's own records named `nome`: under that name in DADOS when it is the user's plain file of
// one name, and in the user's folders of runs.
QStringList Registros(const QString& nome) {
  QStringList caminhos;
  const auto proprio = [](const QString& caminho) {
    const std::optional<struct stat> visto = PastaSegura(PastaSegura::PastaDe(caminho)).Estado(PastaSegura::NomeDe(caminho));
    return visto && S_ISREG(visto->st_mode) && visto->st_nlink == 1 && Confianca::DoUsuario(*visto);
  };
  if (proprio(Dados(nome))) caminhos << Dados(nome);
  for (const QString& pasta : PastasPrivadas())
    if (proprio(pasta + u'/' + nome)) caminhos << pasta + u'/' + nome;
  return caminhos;
}

// The user's records named `nome` that no live import holds, `exceto` apart: removed, with a folder of
// runs they leave empty.
void RemoveDeixados(const QString& nome, const QString& exceto = {}) {
  for (const QString& caminho : Registros(nome)) {
    if (caminho == exceto) continue;
    ArquivoTrava deixado(caminho, kProprio);
    if (deixado.Trava(false) != ArquivoTrava::Resultado::Travada) continue;
    Durabilidade::RemoveMarca(caminho);
    deixado.Solta();
    RemoveSeVaziaDe(caminho);
  }
}

// The names of the data folder and of the user's folders of runs that end so, in any case; `arquivos`:
// no folder among them. By path, in name order.
QStringList Nomes(const QString& fim, bool arquivos) {
  QStringList caminhos;
  for (const QString& lugar : QStringList{Pastas::dados()} + PastasPrivadas()) {
    const PastaSegura pasta(lugar);
    for (const QString& nome : pasta.Nomes()) {
      if (nome.size() <= fim.size() || !nome.endsWith(fim, Qt::CaseInsensitive)) continue;
      if (const std::optional<struct stat> estado = pasta.Estado(nome); arquivos && (!estado || S_ISDIR(estado->st_mode)))
        continue;
      caminhos << pasta.Caminho(nome);
    }
  }
  std::sort(caminhos.begin(), caminhos.end(), [](const QString& a, const QString& b) {
    return PastaSegura::NomeDe(a) < PastaSegura::NomeDe(b) || (PastaSegura::NomeDe(a) == PastaSegura::NomeDe(b) && a < b);
  });
  return caminhos;
}

// The record's contents in place of what it held, through its open file.
bool Escreve(int fd, const QByteArray& conteudo, QString& motivo) {
  QFile arquivo;
  errno = 0;
  if (::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 &&
      arquivo.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle) &&
      arquivo.write(conteudo) == conteudo.size())
    return true;
  motivo = ErroSistema::Motivo(errno ? errno : EIO);
  return false;
}

// The database at `copia`, a copy of a declaration made before an import stored into it: the header
// it holds given to the index, so that once it is back in the declaration's place both databases hold
// the header the declaration had before the import, whatever the import had committed of its own.
// The index's marks of the declaration's commits go in the same commit. Nothing is written when the
// index does not list it, or the copy holds no header. A stop at any moment leaves the copy where it
// is, to be put back again: the index takes the same header again.
bool DevolveCabecalho(const QString& copia, const QString& nome, QString& erro) {
  try {
    std::optional<LinhaTolvs> antes;
    {
      bd::Conexao conexao(copia);
      conexao.conecta();
      {
        bd::Transacao leitura(conexao, bd::OpcoesTransacao::somenteLeitura());
        antes = LinhaTolvs::LeDeclaracao(leitura);
        leitura.commit();
      }
      conexao.desconecta();
    }
    if (!antes) return true;
    // A connection of its own: whatever the process holds open on the index stays as it is.
    bd::Conexao indice(TColecao::ArquivoIndice());
    indice.conecta();
    bd::Transacao escrita(indice, bd::OpcoesTransacao::leituraEscrita());
    std::optional<LinhaTolvs> linha;
    {
      bd::Consulta consulta(escrita, QStringLiteral("SELECT D.*, R.* FROM TOLVS D LEFT JOIN RESPONSAVEIS R ON D.RESP_PF = "
                                                    "R.NR_PF WHERE UPPER(TRIM(D.ARQUIVO)) = :ARQUIVO"));
      consulta.param(QStringLiteral("ARQUIVO"), nome.toUpper());
      consulta.abre();
      if (!consulta.eof()) linha = LinhaTolvs::Le(consulta, LinhaTolvs::kTolvsIndice);
      consulta.fecha();
    }
    if (linha) {
      bd::Procedimento procedimento(escrita, LinhaTolvs::Procedimento(LinhaTolvs::Gravacao::Indice));
      LinhaTolvs::DoIndice(*linha, *antes).Preenche(procedimento, LinhaTolvs::Gravacao::Indice);
      procedimento.executa();
      ConfirmacaoDupla::Esquece(escrita, nome);
    }
    escrita.commit();
    indice.desconecta();
    ConfirmacaoDupla::Chega(ConfirmacaoDupla::Momento::CabecalhoDevolvido);
    return true;
  } catch (const bd::ErroBanco& e) {
    erro = e.mensagem();
  } catch (const TErro& e) {
    erro = e.Mensagem();
  } catch (const std::exception& e) {
    erro = QString::fromLocal8Bit(e.what());
  }
  return false;
}

// What a record of an import with no copy says: the file, its lines, the last one stored, whether the
// header was taken. Each field on a line of its own, the file's path percent-encoded.
QByteArray ConteudoSemCopia(const SemCopiaAberta& r) {
  return "arquivo=" + QUrl::toPercentEncoding(r.arquivo) + "\nlinhas=" + QByteArray::number(qlonglong(r.linhas)) +
         "\nlinha=" + QByteArray::number(qlonglong(r.linha)) + "\ncabecalho=" + (r.cabecalho ? "1" : "0") + "\n";
}

// Read back from its open file; whatever does not read as a field is left out (a power cut may have
// cut the record).
SemCopiaAberta LeSemCopia(int fd) {
  SemCopiaAberta r;
  QFile arquivo;
  if (!arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return r;
  const QByteArray conteudo = arquivo.read(8192);
  for (const QByteArray& linha : conteudo.split('\n')) {
    const qsizetype igual = linha.indexOf('=');
    if (igual < 0) continue;
    const QByteArray campo = linha.left(igual), valor = linha.mid(igual + 1);
    if (campo == "arquivo") r.arquivo = QUrl::fromPercentEncoding(valor);
    if (campo == "linhas") r.linhas = std::max<qlonglong>(0, valor.toLongLong());
    if (campo == "linha") r.linha = std::max<qlonglong>(0, valor.toLongLong());
    if (campo == "cabecalho") r.cabecalho = valor == "1";
  }
  return r;
}

// What the declaration holds after an import with no copy stopped part way; empty when it stored
// nothing.
QString TextoSemCopia(const QString& banco, const SemCopiaAberta& r) {
  if (r.linha <= 0 && !r.cabecalho) return {};
  const QLocale local(QLocale::Portuguese, QLocale::Brazil);
  const QString arquivo = r.arquivo.isEmpty() ? QString() : u' ' + Nativo(r.arquivo);
  const QString linhas = r.linha > 0 && r.linhas >= r.linha
                             ? QStringLiteral("as linhas do arquivo até a linha %1 de %2")
                                   .arg(local.toString(qlonglong(r.linha)), local.toString(qlonglong(r.linhas)))
                             : QStringLiteral("parte das linhas do arquivo");
  const QString tem = r.cabecalho
                          ? QStringLiteral("o cabeçalho que o arquivo traz (nome, responsável e os demais dados da "
                                           "declaração) e %1")
                                .arg(linhas)
                          : QStringLiteral("%1, e o cabeçalho que tinha").arg(linhas);
  return QStringLiteral("A importação do arquivo%1 %2 foi interrompida antes de terminar, e não havia uma cópia da "
                        "declaração para desfazê-la: a declaração ficou com %3. Importe o arquivo novamente para "
                        "completá-la, ou restaure uma cópia de segurança feita antes da importação.")
      .arg(arquivo, NaDeclaracao(banco), tem);
}

// The records of imports with no copy left for `banco` (every one when empty) that no live import
// holds: told, and removed when `remove` (the declaration opened) or when their declaration is gone or
// holds nothing of the import. The texts.
QStringList SemCopiasDeixadas(const QString& banco, bool remove) {
  QStringList avisos;
  const QStringList caminhos = banco.isEmpty() ? Nomes(kSufixoSemCopia, true) : Registros(QFileInfo(banco).fileName() + kSufixoSemCopia);
  for (const QString& caminho : caminhos) {
    const QString nome = PastaSegura::NomeDe(caminho);
    const QString declaracao = Dados(nome.chopped(kSufixoSemCopia.size()));
    if (SemCopiasAbertas().count(declaracao)) continue;
    ArquivoTrava registro(caminho, kProprio);
    switch (registro.Trava(false)) {
      case ArquivoTrava::Resultado::Travada: break;
      case ArquivoTrava::Resultado::Alheia:
        avisos << AvisoAlheio(caminho, kDoRegistro);
        continue;
      default: continue;
    }
    // Nothing to tell of a declaration gone, or of one the import left as it was.
    const QString texto =
        PastaSegura::ExisteArquivo(declaracao) ? TextoSemCopia(declaracao, LeSemCopia(registro.Descritor())) : QString();
    if (!texto.isEmpty()) avisos << texto;
    if (!remove && !texto.isEmpty()) continue;
    QString motivo;
    if (!Durabilidade::RemoveMarca(caminho, &motivo))
      qWarning("Tolv 2014: não foi possível excluir o arquivo %s: %s", qUtf8Printable(caminho), qUtf8Printable(motivo));
    registro.Solta();
    RemoveSeVaziaDe(caminho);
  }
  avisos.removeAll(QString());
  return avisos;
}

}  // namespace

// A declaration the import creates.

QString CaminhoMarca(const QString& chaveBanco) { return Dados(NomeMarca(chaveBanco)); }

bool Marca(const QString& chaveBanco, QString& erro) {
  SoltaMarca(chaveBanco);
  const QString nome = NomeMarca(chaveBanco);
  // Another import of the declaration alive under another of its places keeps this one out.
  for (const QString& caminho : Registros(nome))
    if (ArquivoTrava(caminho, kProprio).Trava(false) == ArquivoTrava::Resultado::Ocupada) {
      erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(caminho);
      return false;
    }
  const QString lugar = LugarDoRegistro(nome, erro);
  if (lugar.isEmpty()) return false;
  const QString caminho = lugar + u'/' + nome;
  auto marca = std::make_unique<ArquivoTrava>(caminho, kProprio);
  // The lock before the contents: a mark that a live import holds is its own.
  switch (marca->Trava(true, true)) {
    case ArquivoTrava::Resultado::Travada: break;
    case ArquivoTrava::Resultado::Ocupada:
      erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(caminho);
      return false;
    case ArquivoTrava::Resultado::Inacessivel:
      erro = QStringLiteral("Não foi possível abrir o arquivo %1, que marca uma importação desta declaração: %2. Peça a "
                            "um administrador que permita a você ler e gravar esse arquivo, e tente novamente.")
                 .arg(caminho, marca->Motivo());
      return false;
    case ArquivoTrava::Resultado::Falhou:
      erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, marca->Motivo());
      return false;
    case ArquivoTrava::Resultado::Recusada:
      erro = QStringLiteral("Não foi possível usar o arquivo %1, que marca uma importação desta declaração: %2. %3")
                 .arg(caminho, marca->Motivo(), marca->Remedio());
      return false;
    // Put there by another user since it was looked at.
    case ArquivoTrava::Resultado::Alheia:
      erro = QStringLiteral("Não foi possível criar o arquivo %1: outro usuário (%2) criou um arquivo com esse nome. "
                            "Tente novamente.")
                 .arg(caminho, marca->Dono());
      return false;
  }
  QString motivo;
  if (Escreve(marca->Descritor(), chaveBanco.toLatin1() + "\n", motivo)) Durabilidade::SincronizaArquivo(caminho, &motivo);
  if (!motivo.isEmpty()) {
    erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, motivo);
    marca.reset();
    PastaSegura::RemoveArquivo(caminho);
    RemoveSeVaziaDe(caminho);
    return false;
  }
  // The folder's own entry on the disk too: a mark that a power cut loses is no mark, as a copy kept
  // aside whose name it loses is no copy.
  if (!Durabilidade::SincronizaPasta(lugar, &motivo)) {
    erro = QStringLiteral("Não foi possível gravar no disco a pasta %1: %2").arg(Nativo(lugar), motivo);
    marca.reset();
    PastaSegura::RemoveArquivo(caminho);
    RemoveSeVaziaDe(caminho);
    return false;
  }
  MarcasAbertas()[chaveBanco] = std::move(marca);
  // Marks an import that died left of the declaration: this one stands for them.
  RemoveDeixados(nome, caminho);
  return true;
}

bool Desmarca(const QString& chaveBanco, QString& erro) {
  const auto aberta = MarcasAbertas().find(chaveBanco);
  // Only the mark this process holds: nothing else under the name is its own to remove.
  if (aberta == MarcasAbertas().end()) return true;
  const QString caminho = aberta->second->Caminho();
  // Let go once gone: no recovery may find it in between, unlocked. Its removal is on the disk
  // before this answers.
  QString motivo;
  const bool removida = Durabilidade::RemoveMarca(caminho, &motivo);
  SoltaMarca(chaveBanco);
  if (!removida) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(caminho, motivo);
    return false;
  }
  RemoveSeVaziaDe(caminho);
  return true;
}

void SoltaMarca(const QString& chaveBanco) { MarcasAbertas().erase(chaveBanco); }

bool Marcada(const QString& chaveBanco) { return !Registros(NomeMarca(chaveBanco)).isEmpty(); }

QStringList Marcas() {
  QStringList chaves;
  // Whatever stands under a mark's name, so that what is no mark is told.
  for (const QString& caminho : Nomes(kSufixoMarca, false)) {
    // The declarant's eleven or fourteen digits and the year.
    const std::optional<ArquivosDeclaracao::Chave> lida =
        ArquivosDeclaracao::LeNomeBanco(PastaSegura::NomeDe(caminho), Qt::CaseInsensitive, kSufixoMarca);
    if (!lida) continue;
    const QString chave = lida->numero + lida->ano;
    if (!chaves.contains(chave)) chaves << chave;
  }
  chaves.sort();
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
    // Its row from the index alone: the mark says its database holds nothing to keep, and a power
    // cut may have left it damaged.
    if (declaracoes.LeTolv(tolv)) declaracoes.Exclui(tolv);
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
  const QString caminho = Dados(ArquivosDeclaracao::NomeBanco(chaveBanco, {}));
  try {
    if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
        conexao && conexao->arquivo().compare(caminho, Qt::CaseInsensitive) == 0) {
      conexao->desconecta();
      conexao->defineArquivo(QString());
    }
  } catch (const std::exception& e) {
    qWarning("Tolv 2014: %s", e.what());
  } catch (const EFalhaBanco& e) {
    qWarning("Tolv 2014: %s", qPrintable(e.Mensagem()));
  }
  if (PastaSegura::ExisteArquivo(caminho) && (bd::Conexao::arquivoEmUso(caminho) || !ArquivosDeclaracao::Exclui(caminho)))
    return QStringLiteral("Não foi possível excluir o arquivo %1.").arg(caminho);
  return {};
}

QString RecuperaMarca(const QString& chaveBanco, bool* ficou) {
  if (ficou) *ficou = false;
  const QString ni = TNiContribuinte::FormataNi(chaveBanco.left(chaveBanco.size() - 4));
  const QString ano = chaveBanco.right(4);
  const QString nome = NomeMarca(chaveBanco);
  QStringList avisos;
  // Each held while its declaration goes: no import of it starts meanwhile.
  std::vector<std::unique_ptr<ArquivoTrava>> deixadas;
  bool viva = false;
  QStringList caminhos{CaminhoMarca(chaveBanco)};
  for (const QString& pasta : PastasPrivadas()) caminhos << pasta + u'/' + nome;
  for (const QString& caminho : caminhos) {
    auto marca = std::make_unique<ArquivoTrava>(caminho, kProprio);
    switch (marca->Trava(false)) {
      case ArquivoTrava::Resultado::Travada: deixadas.push_back(std::move(marca)); break;
      // Its import runs (the declaration is being made, not left behind).
      case ArquivoTrava::Resultado::Ocupada: viva = true; break;
      case ArquivoTrava::Resultado::Falhou: break;
      // Another user's: no import of this user's left it, and its declaration is no business of it.
      case ArquivoTrava::Resultado::Alheia:
        avisos << AvisoAlheio(caminho, kDaMarca);
        break;
      case ArquivoTrava::Resultado::Inacessivel:
        viva = true;
        avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, pode não ter terminado, mas o "
                                 "arquivo %3, que a marca, não pode ser aberto: %4. A declaração fica como está. Peça a "
                                 "um administrador que permita a você ler e gravar esse arquivo: se a importação não "
                                 "terminou, a declaração incompleta será excluída na próxima vez que o programa iniciar.")
                      .arg(ni, ano, marca->Caminho(), marca->Motivo());
        break;
      // Planted under the mark's name (a link, a folder, ...): no import made it, and its declaration
      // is no business of it.
      case ArquivoTrava::Resultado::Recusada:
        avisos << QStringLiteral("Com o nome da marca de uma importação da declaração de %2, ano-calendário %3, há o "
                                 "arquivo %1, que nenhuma importação deixou: %4. Nada foi excluído. %5")
                      .arg(marca->Caminho(), ni, ano, marca->Motivo(), marca->Remedio());
        break;
    }
  }
  avisos.removeAll(QString());
  if (viva || deixadas.empty()) return avisos.join(u'\n');
  const QString falha = ExcluiDeclaracao(chaveBanco);
  // A mark that stays with its declaration says so again at the next try.
  if (ficou) *ficou = !falha.isEmpty();
  if (!falha.isEmpty()) {
    qWarning("Tolv 2014: %s", qPrintable(falha));
    avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou e a declaração "
                             "incompleta não pôde ser excluída: %3")
                  .arg(ni, ano, falha);
    return avisos.join(u'\n');
  }
  avisos << QStringLiteral("A importação da declaração de %1, ano-calendário %2, não terminou. A declaração "
                           "incompleta foi excluída; importe o arquivo novamente.")
                .arg(ni, ano);
  // The declaration gone, a mark that stays only stands for nothing: the next import takes it again.
  for (std::unique_ptr<ArquivoTrava>& deixada : deixadas) {
    const QString caminho = deixada->Caminho();
    if (QString motivo; !Durabilidade::RemoveMarca(caminho, &motivo))
      qWarning("Tolv 2014: não foi possível excluir o arquivo %s: %s", qUtf8Printable(caminho), qUtf8Printable(motivo));
    deixada.reset();
    RemoveSeVaziaDe(caminho);
  }
  return avisos.join(u'\n');
}

// A declaration that existed.

QString CaminhoCopia(const QString& banco) { return banco + kSufixoCopia; }

bool CopiaPendente(const QString& banco) { return !Registros(QFileInfo(banco).fileName() + kSufixoCopia).isEmpty(); }

bool Guarda(const QString& banco, QString& erro) {
  SoltaCopia(banco);
  const QString nome = QFileInfo(banco).fileName() + kSufixoCopia;
  if (bd::Conexao::arquivoEmUso(banco)) {
    erro = QStringLiteral("O banco de dados %1 está aberto e não pode ser copiado.").arg(Nativo(banco));
    return false;
  }
  // The copy of an import that died, wherever it was kept, may be all that is left of the declaration.
  if (const QStringList deixadas = Registros(nome); !deixadas.isEmpty()) {
    erro = QStringLiteral("Uma importação anterior nesta declaração não terminou, e a cópia %1, feita antes dela, não "
                          "pôde voltar ao lugar do banco de dados.")
               .arg(Nativo(deixadas.first()));
    return false;
  }
  const QString lugar = LugarDoRegistro(nome, erro, nome + kParcial);
  if (lugar.isEmpty()) return false;
  const QString copia = lugar + u'/' + nome;
  const QString parcial = copia + kParcial;
  if (const AberturaSegura::Abertura a = AberturaSegura::Confere(copia); a.recusado) {
    erro = QStringLiteral("Com o nome da cópia que uma importação faz antes de gravar há o arquivo %1, que nenhuma "
                          "importação deixou: %2")
               .arg(Nativo(copia), a.Texto());
    return false;
  }
  CopiaTravada feita;
  switch (feita.Faz(banco, copia, parcial)) {
    case CopiaTravada::Resultado::Feita: CopiasAbertas()[banco] = {std::move(feita), copia}; return true;
    case CopiaTravada::Resultado::Ocupada:
      erro = QStringLiteral("Outra importação da mesma declaração está em andamento (%1).").arg(Nativo(parcial));
      RemoveSeVaziaDe(copia);
      return false;
    case CopiaTravada::Resultado::Falhou: break;
  }
  RemoveSeVaziaDe(copia);
  const QString& motivo = feita.Motivo();
  switch (feita.FalhaEm()) {
    case CopiaTravada::Passo::Leitura:
      erro = QStringLiteral("Não foi possível ler o banco de dados %1: %2").arg(Nativo(banco), motivo);
      break;
    case CopiaTravada::Passo::Criacao:
      erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(Nativo(parcial), motivo);
      break;
    case CopiaTravada::Passo::Copia:
      erro = QStringLiteral("Não foi possível copiar o banco de dados %1 para %2: %3").arg(Nativo(banco), Nativo(parcial), motivo);
      break;
    case CopiaTravada::Passo::Nome:
      erro = QStringLiteral("Não foi possível gravar no disco a cópia %1: %2").arg(Nativo(copia), motivo);
      break;
    case CopiaTravada::Passo::Pasta:
      erro = QStringLiteral("Não foi possível gravar no disco a pasta %1: %2")
                 .arg(Nativo(QFileInfo(copia).absolutePath()), motivo);
      break;
  }
  return false;
}

bool Descarta(const QString& banco, QString& erro) {
  const auto aberta = CopiasAbertas().find(banco);
  // The copy this process holds, else the user's own one left there: never another's.
  const QString copia = aberta != CopiasAbertas().end() ? aberta->second.caminho
                                                        : Registros(QFileInfo(banco).fileName() + kSufixoCopia).value(0);
  if (copia.isEmpty()) return true;
  // Let go once gone: no start of the program may find it in between, unlocked.
  QString motivo;
  const bool removida = Durabilidade::RemoveMarca(copia, &motivo);
  SoltaCopia(banco);
  if (!removida) {
    erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(Nativo(copia), motivo);
    return false;
  }
  RemoveSeVaziaDe(copia);
  return true;
}

void SoltaCopia(const QString& banco) { CopiasAbertas().erase(banco); }

Resultado Repoe(const QString& banco) {
  const QString nome = QFileInfo(banco).fileName() + kSufixoCopia;
  const QString declaracao = NaDeclaracao(banco);
  if (CopiasAbertas().count(banco)) return {Reposicao::EmUso, {}};
  QStringList alheios;
  QString copia;
  // Under its name in DADOS, then in the user's folders of runs: the user's own copy, never another's.
  QStringList caminhos{CaminhoCopia(banco)};
  for (const QString& pasta : PastasPrivadas()) caminhos << pasta + u'/' + nome;
  for (const QString& caminho : caminhos) {
    QString motivo;
    switch (CopiaTravada::Consulta(caminho, &motivo)) {
      case CopiaTravada::Estado::Ausente: continue;
      // Not a copy this program made: a link, a folder or another name of a file is never put anywhere.
      case CopiaTravada::Estado::Recusada:
        qWarning("Tolv 2014: %s não é um arquivo comum e foi deixado como está", qPrintable(Nativo(caminho)));
        continue;
      case CopiaTravada::Estado::Alheia:
        alheios << AvisoAlheio(caminho, kDaCopia);
        continue;
      case CopiaTravada::Estado::Inacessivel:
        return {Reposicao::Falhou,
                QStringLiteral("A importação %1 pode não ter terminado, mas a cópia %2, feita antes dela, não pode ser "
                               "aberta: %3. Enquanto ela não voltar ao lugar do banco de dados, a declaração não pode "
                               "ser aberta nem alterada: peça a um administrador que permita a você ler e gravar esse "
                               "arquivo, e abra a declaração ou inicie o programa novamente.")
                    .arg(declaracao, Nativo(caminho), motivo)};
      case CopiaTravada::Estado::Ocupada: return {Reposicao::EmUso, {}};
      case CopiaTravada::Estado::Livre: break;
    }
    if (copia.isEmpty()) copia = caminho;
  }
  // Another user's working file under the copy's name is told too.
  if (CopiaTravada::Consulta(CaminhoCopia(banco) + kParcial) == CopiaTravada::Estado::Alheia)
    alheios << AvisoAlheio(CaminhoCopia(banco) + kParcial, kDaCopia);
  alheios.removeAll(QString());
  if (copia.isEmpty()) return {Reposicao::Nenhuma, alheios.join(u'\n')};
  // No import makes another copy while this one is there; the engine holds a lock of its own on a
  // database it attaches.
  if (bd::Conexao::arquivoEmUso(banco) || bd::Conexao::arquivoEmUso(copia) ||
      CopiaTravada::Consulta(banco) == CopiaTravada::Estado::Ocupada)
    return {Reposicao::EmUso, {}};
  QString erro;
  // The index first: stopped before the copy is back, the next put-back gives it the same header again.
  bool reposta = DevolveCabecalho(copia, QFileInfo(banco).fileName(), erro);
  if (reposta) {
    CopiaTravada::DaDonoDe(copia, banco);
    reposta = Durabilidade::Substitui(copia, banco, &erro);
  }
  if (!reposta) {
    return {Reposicao::Falhou,
            QStringLiteral("A importação %1 não terminou, e o banco de dados como era antes dela, guardado em %2, não "
                           "pôde voltar ao seu lugar: %3. Enquanto ele não voltar, a declaração não pode ser aberta nem "
                           "alterada: resolva o que o impediu e abra a declaração ou inicie o programa novamente, que "
                           "ele será recolocado.")
                .arg(declaracao, Nativo(copia), erro.endsWith(u'.') ? erro.chopped(1) : erro)};
  }
  RemoveSeVaziaDe(copia);
  alheios.prepend(QStringLiteral("A importação %1 não terminou: o que ela gravou foi desfeito, e a declaração voltou a ser "
                                 "como era antes dela, com as linhas e o cabeçalho que tinha. Importe o arquivo "
                                 "novamente.")
                      .arg(declaracao));
  return {Reposicao::Reposta, alheios.join(u'\n')};
}

Resultado Desfaz(const QString& banco) {
  SoltaCopia(banco);
  return Repoe(banco);
}

bool Abandona(const QString& banco, QString& erro) {
  if (CopiasAbertas().count(banco)) {
    erro = QStringLiteral("A declaração do banco de dados %1 está sendo importada.").arg(Nativo(banco));
    return false;
  }
  const QString nome = QFileInfo(banco).fileName();
  QStringList caminhos{CaminhoCopia(banco)};
  for (const QString& pasta : PastasPrivadas()) caminhos << pasta + u'/' + nome + kSufixoCopia;
  for (const QString& copia : caminhos) {
    switch (CopiaTravada::Consulta(copia)) {
      // Another user's is not the user's to drop.
      case CopiaTravada::Estado::Ausente:
      case CopiaTravada::Estado::Alheia: continue;
      case CopiaTravada::Estado::Ocupada:
        erro = QStringLiteral("A declaração do banco de dados %1 está sendo importada por outro processo do programa.")
                   .arg(Nativo(banco));
        return false;
      case CopiaTravada::Estado::Livre:
      case CopiaTravada::Estado::Inacessivel:
      case CopiaTravada::Estado::Recusada: break;
    }
    QString motivo;
    if (!Durabilidade::RemoveMarca(copia, &motivo)) {
      erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(Nativo(copia), motivo);
      return false;
    }
    RemoveSeVaziaDe(copia);
  }
  // What an import with no copy left says of the database that goes.
  RemoveDeixados(nome + kSufixoSemCopia);
  return true;
}

// A declaration that existed, with no copy kept aside.

QString CaminhoSemCopia(const QString& banco) { return banco + kSufixoSemCopia; }

bool RegistraSemCopia(const QString& banco, const QString& arquivo, int64_t linhas, QString& erro) {
  DescartaSemCopia(banco);
  const QString nome = QFileInfo(banco).fileName() + kSufixoSemCopia;
  const QString lugar = LugarDoRegistro(nome, erro);
  if (lugar.isEmpty()) return false;
  const QString caminho = lugar + u'/' + nome;
  SemCopiaAberta r;
  r.registro = std::make_unique<ArquivoTrava>(caminho, kProprio);
  r.arquivo = arquivo;
  r.linhas = linhas;
  QString motivo;
  switch (r.registro->Trava(true, true)) {
    case ArquivoTrava::Resultado::Travada: break;
    case ArquivoTrava::Resultado::Ocupada: motivo = QStringLiteral("outra importação da mesma declaração o usa"); break;
    case ArquivoTrava::Resultado::Recusada: motivo = r.registro->Motivo(); break;
    case ArquivoTrava::Resultado::Alheia:
      motivo = QStringLiteral("existe com esse nome um arquivo do usuário %1").arg(r.registro->Dono());
      break;
    case ArquivoTrava::Resultado::Inacessivel:
    case ArquivoTrava::Resultado::Falhou: motivo = r.registro->Motivo(); break;
  }
  if (motivo.isEmpty() && Escreve(r.registro->Descritor(), ConteudoSemCopia(r), motivo) &&
      Durabilidade::SincronizaArquivo(caminho, &motivo) && Durabilidade::SincronizaPasta(lugar, &motivo)) {
    SemCopiasAbertas()[banco] = std::move(r);
    // One a stopped import left before: this one tells what the declaration holds from now on.
    RemoveDeixados(nome, caminho);
    return true;
  }
  if (r.registro->Descritor() >= 0) {
    r.registro.reset();
    PastaSegura::RemoveArquivo(caminho);
  }
  RemoveSeVaziaDe(caminho);
  erro = QStringLiteral("Não foi possível gravar o arquivo %1, que registra o que a importação grava: %2")
             .arg(Nativo(caminho), motivo);
  return false;
}

void AtualizaSemCopia(const QString& banco, int64_t linha, bool cabecalho) {
  const auto aberto = SemCopiasAbertas().find(banco);
  if (aberto == SemCopiasAbertas().end()) return;
  SemCopiaAberta& r = aberto->second;
  r.linha = std::max(r.linha, linha);
  r.cabecalho = r.cabecalho || cabecalho;
  QString motivo;
  // On the disk with what it stands for: the storing's commits are forced writes.
  if (!Escreve(r.registro->Descritor(), ConteudoSemCopia(r), motivo) ||
      !Durabilidade::SincronizaArquivo(r.registro->Caminho(), &motivo))
    qWarning("Tolv 2014: o arquivo %s não foi atualizado: %s", qUtf8Printable(r.registro->Caminho()),
             qUtf8Printable(motivo));
}

void SoltaSemCopia(const QString& banco) { SemCopiasAbertas().erase(banco); }

bool DescartaSemCopia(const QString& banco, QString* erro) {
  const auto aberto = SemCopiasAbertas().find(banco);
  if (aberto == SemCopiasAbertas().end()) return true;
  const QString caminho = aberto->second.registro->Caminho();
  QString motivo;
  const bool removido = Durabilidade::RemoveMarca(caminho, &motivo);
  SoltaSemCopia(banco);
  if (!removido) {
    if (erro) *erro = QStringLiteral("Não foi possível excluir o arquivo %1: %2").arg(Nativo(caminho), motivo);
    return false;
  }
  RemoveSeVaziaDe(caminho);
  return true;
}

// Settling what an import that died left.

QString Recupera() {
  QStringList avisos;
  for (const QString& chave : Marcas())
    if (const QString aviso = RecuperaMarca(chave); !aviso.isEmpty()) avisos << aviso;
  // Copies cut short: nothing to put back, and nobody's once no import holds them; another user's is
  // told.
  for (const QString& parcial : Nomes(kSufixoCopia + kParcial, true)) {
    switch (CopiaTravada::Consulta(parcial)) {
      case CopiaTravada::Estado::Livre: PastaSegura::RemoveArquivo(parcial); break;
      case CopiaTravada::Estado::Alheia:
        avisos << AvisoAlheio(parcial, kDaCopia);
        break;
      default: break;
    }
  }
  QStringList repostos;
  for (const QString& copia : Nomes(kSufixoCopia, true)) {
    const QString banco = Dados(PastaSegura::NomeDe(copia).chopped(kSufixoCopia.size()));
    if (repostos.contains(banco, Qt::CaseInsensitive)) continue;
    repostos << banco;
    if (const Resultado r = Repoe(banco); !r.mensagem.isEmpty()) avisos << r.mensagem;
  }
  avisos << SemCopiasDeixadas({}, false);
  // A number change's record of another user's: never followed (MudancaNomeBanco), told here.
  for (const QString& registro : MudancaNomeBanco::TrocasAlheias())
    avisos << AvisoAlheio(registro, QStringLiteral("do registro de uma troca de número"), QStringLiteral("troca de número"));
  // Folders of runs that are over, emptied of what was settled.
  for (const QString& pasta : PastasPrivadas()) RemoveSeVazia(pasta);
  avisos.removeAll(QString());
  return avisos.join(u'\n');
}

QString LiberaUso(const QString& banco) {
  const Resultado r = Repoe(banco);
  if (r.reposicao != Reposicao::Falhou) Avisa(r.mensagem);
  return r.reposicao == Reposicao::Falhou ? r.mensagem : QString();
}

void Instala(std::function<void(const QString&)> aviso) {
  Aviso() = std::move(aviso);
  TColecao::DefineAntesDeAnexar([](const QString& caminho) {
    const Resultado r = Repoe(caminho);
    if (r.reposicao == Reposicao::Falhou) throw bd::ErroBanco(r.mensagem);
    Avisa(r.mensagem);
    return r.reposicao == Reposicao::Reposta;
  });
  TColecao::DefineAoAbrir([](const QString& caminho) {
    for (const QString& aviso : SemCopiasDeixadas(caminho, true)) Avisa(aviso);
  });
}

}  // namespace ImportacaoInacabada
