#include "copia/RestauracaoCopia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace {

constexpr int kAnoPrograma = 2014;

const QStringList kParametros = bd::OpcoesTransacao::leituraEscrita();

QString Dados(const QString& nome) { return Pastas::dados() + u'/' + nome; }
QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// What an extraction makes in TEMP: a folder of its own, where nobody else can swap what it checks
// before that is put in place.
const QString kPrefixoExtracao = QStringLiteral(".restauracao-");
// Such a folder whose plan could not be read, set aside: no start takes it up again.
const QString kSufixoRecusada = QStringLiteral(".recusada");

// The plan of a replacement under way, in the extraction's folder beside the files it moves; the
// program's last version wrote it beside the data, under the same name.
const QString kPlano = QStringLiteral("Restauracao.pendente");
const QString kCabecalhoPlano = QStringLiteral("TOLV2014 RESTAURACAO 1");
const QString kConcluiNoInicio =
    QStringLiteral(" A restauração será concluída quando o programa for iniciado novamente.");
// Far beyond the plan of any base (a line of a few dozen bytes for each declaration).
constexpr qint64 kMaximoPlano = 16 << 20;

std::function<void(int)>& Parada() {
  static std::function<void(int)> parada;
  return parada;
}

void Para(int passo) {
  if (Parada()) Parada()(passo);
}

QString NomeTemp() { return PastaSegura::NomeDe(Pastas::temp()); }

// Puts the extracted file in place of the data folder's, with the mode of the one it replaces.
// Only the plain file the extraction made goes in place, checked and renamed from the descriptor of
// its folder, and only it has its mode changed, never what a link put there meanwhile points at.
bool Substitui(const PastaSegura& de, const QString& origem, const PastaSegura& para, const QString& destino,
               QString* erro) {
  const AberturaSegura::Abertura extraido = de.Abre(origem, O_RDONLY);
  // What stands there, without the remedy: the file to deal with is the run's, never the declaration
  // the sentence names first.
  if (extraido.recusado) {
    if (erro)
      *erro = QStringLiteral("Não foi possível substituir o arquivo %1 pelo arquivo %2: %3.")
                  .arg(QDir::toNativeSeparators(para.Caminho(destino)), QDir::toNativeSeparators(de.Caminho(origem)),
                       extraido.motivo);
    return false;
  }
  QString motivo = extraido.Texto();
  // Only what this user's own run extracted.
  if (struct stat feito {}; extraido.aberto() && (::fstat(extraido.arquivo.fd(), &feito) != 0 || !Confianca::DoUsuario(feito))) {
    if (erro)
      *erro = QStringLiteral("Não foi possível substituir o arquivo %1 pelo arquivo %2, que pertence ao usuário %3.")
                  .arg(Nativo(para.Caminho(destino)), Nativo(de.Caminho(origem)), Confianca::NomeUsuario(feito.st_uid));
    return false;
  }
  if (extraido.aberto()) {
    if (const std::optional<struct stat> anterior = para.Estado(destino); anterior && S_ISREG(anterior->st_mode))
      AberturaSegura::DefineModo(extraido.arquivo.fd(), anterior->st_mode & 0777);
    if (Durabilidade::Substitui(extraido.arquivo.fd(), de, origem, para, destino, &motivo)) return true;
  }
  if (erro)
    *erro = QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(QDir::toNativeSeparators(para.Caminho(destino)), motivo);
  return false;
}

// A database of the data folder that a whole restore deletes unless the archive brings it back:
// any "TOLV*.FDB" but the template and the index.
bool EhSobra(const QString& nome) {
  static const QRegularExpression padrao(QStringLiteral("^TOLV[^/|\\r\\n]*\\.FDB$"), QRegularExpression::CaseInsensitiveOption);
  return padrao.match(nome).hasMatch() && nome.compare(NomesCopia::kModelo, Qt::CaseInsensitive) != 0 &&
         !NomesCopia::EhNomeIndice(nome);
}

// The declaration a database of the data folder holds, as the index lists it.
bool LeDeclaracao(const QString& nome, TTolv& tolv) {
  try {
    if (TColecaoTolv::LeCabecalhoBanco(nome, tolv) != TColecaoTolv::Cabecalho::Lido) return false;
  } catch (const std::exception&) {
    return false;
  }
  tolv.SetArquivo(nome);
  tolv.SetTolvDK(QString());
  return true;
}

// Lists in the index the database a restore put in place: only the user's own plain file of one name,
// never what a link there leads to.
bool Registra(const PastaSegura& dados, const QString& nome) {
  {
    const AberturaSegura::Abertura banco = dados.Abre(nome, O_RDONLY);
    struct stat info {};
    if (!banco.aberto() || ::fstat(banco.arquivo.fd(), &info) != 0 || !Confianca::DoUsuario(info)) return false;
  }
  TErros erros(false);
  TTolv tolv;
  tolv.SetErros(&erros);
  bool listado = false;
  if (LeDeclaracao(nome, tolv) && !FalhasBanco::Indice()) {
    TColecaoTolv indice;
    if (!FalhasBanco::Indice()) {
      indice.RegistraBanco(tolv);
      listado = !FalhasBanco::Alguma();
    }
  }
  tolv.LiberaItens();
  CopiaSeguranca::LiberaConexoes();
  return listado;
}

// The extracted name that matches, in any letter case; empty when there is none.
QString Extraido(const QStringList& extraidos, const QString& nome) {
  for (const QString& e : extraidos)
    if (e.compare(nome, Qt::CaseInsensitive) == 0) return e;
  return {};
}

// Copies every row of a table of the header between two databases, column by column, with
// parameters.
void CopiaTabela(bd::Transacao& de, bd::Transacao& para, LinhaTolvs::Tabela tabela) {
  const QStringList nomes = LinhaTolvs::Nomes(tabela);
  QStringList marcas;
  for (const QString& n : nomes) marcas << u':' + n;
  bd::Consulta leitura(de, LinhaTolvs::Selecao(tabela));
  bd::Consulta insercao(para, QStringLiteral("INSERT INTO ") + LinhaTolvs::NomeTabela(tabela) + QStringLiteral(" (") +
                                  nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                  marcas.join(QStringLiteral(", ")) + u')');
  insercao.prepara();
  for (leitura.abre(); !leitura.eof(); leitura.proximo()) {
    for (const QString& n : nomes) insercao.param(n, leitura.campo(n).valor());
    insercao.executa();
  }
}

}  // namespace

// One step of a replacement. Each is done again safely when the plan is taken up after a stop: a
// file already moved is no longer in TEMP, a file already deleted is gone, and listing a
// database in the index creates or updates its row.
struct RestauracaoCopia::Passo {
  enum class Tipo { Move, Indice, Apaga, Registra };
  Tipo tipo;
  QString origem;   // in TEMP (Move, Indice)
  QString destino;  // in the data folder (Move, Apaga, Registra)

  QString Texto() const {
    switch (tipo) {
      case Tipo::Move: return QStringLiteral("MOVE|") + origem + u'|' + destino;
      case Tipo::Indice: return QStringLiteral("INDICE|") + origem;
      case Tipo::Apaga: return QStringLiteral("APAGA|") + destino;
      case Tipo::Registra: return QStringLiteral("REGISTRA|") + destino;
    }
    return {};
  }
  // A line of a plan; nothing for a line that names anything but a database of the program.
  static std::optional<Passo> DoTexto(const QString& linha) {
    const QStringList partes = linha.split(u'|');
    const QString tipo = partes.value(0);
    auto banco = [](const QString& nome) { return NomesCopia::EhNomeBancoDeclaracao(nome); };
    if (tipo == u"MOVE" && partes.size() == 3 && banco(partes[1]) && banco(partes[2]))
      return Passo{Tipo::Move, partes[1], partes[2]};
    if (tipo == u"INDICE" && partes.size() == 2 && NomesCopia::EhNomeIndice(partes[1]))
      return Passo{Tipo::Indice, partes[1], NomesCopia::kIndice};
    if (tipo == u"APAGA" && partes.size() == 2 && EhSobra(partes[1])) return Passo{Tipo::Apaga, {}, partes[1]};
    if (tipo == u"REGISTRA" && partes.size() == 2 && banco(partes[1])) return Passo{Tipo::Registra, {}, partes[1]};
    return std::nullopt;
  }
};

// A plan: its steps, and, in one the last version wrote beside the data, the extraction's folder in
// TEMP it names.
struct RestauracaoCopia::Plano {
  QString extracao;
  std::vector<Passo> passos;
};

RestauracaoCopia::RestauracaoCopia(Tipo tipo) : m_tipo(tipo) {}

RestauracaoCopia::~RestauracaoCopia() {
  if (m_tolv) m_tolv->LiberaItens();
  Limpa();
}

void RestauracaoCopia::Cancela() { m_descompressor.Cancela(); }

RestauracaoCopia::Arquivo RestauracaoCopia::ConfereArquivo(const QString& digitado) {
  Arquivo a;
  const QString texto = digitado.trimmed();
  if (texto.isEmpty()) {
    a.vazio = true;
    return a;
  }
  const auto [pasta, nome] = NomesCopia::SeparaCaminho(texto);
  // Looked at from its folder's descriptor (the default folder is every user's): the name itself.
  const PastaSegura aberta(pasta.isEmpty() ? QStringLiteral("/") : pasta);
  const std::optional<struct stat> info =
      QDir::isAbsolutePath(texto) && aberta.Aberta() && !nome.isEmpty() ? aberta.Estado(nome) : std::nullopt;
  if (!info || S_ISDIR(info->st_mode)) {
    a.recusa = QStringLiteral("Informe o arquivo para restauração de cópia de segurança.");
    return a;
  }
  if (!aberta.Aberta()) {
    a.recusa = TErro::FormataMensagem(Mensagens::kDiretorioInexistente, {});
    a.pastaFalta = true;
    return a;
  }
  a.pasta = pasta;
  a.caminho = JuntaCaminho(pasta, nome);
  return a;
}

bool RestauracaoCopia::DeclaracaoJaConsta(const QString& arquivo) {
  const QString banco = NomesCopia::NomeBancoDaCopia(arquivo);
  return !banco.isEmpty() && PastaSegura::ExisteArquivo(Dados(banco));
}

int RestauracaoCopia::QuantidadeAtual() {
  if (FalhasBanco::Indice()) return 0;
  TColecaoTolv indice;
  return FalhasBanco::Indice() ? 0 : std::max(0, indice.GetTotal());
}

bool RestauracaoCopia::Limpa() {
  if (!m_extracao.Aberta()) return true;
  // Its plan under way: the files it still has to move stay, for the next start or restore.
  if (m_extracao.Pasta().Existe(kPlano)) {
    m_extracao.Solta();
    return false;
  }
  return m_extracao.Remove(PastaSegura(PastaSegura::PastaDe(m_extracao.Caminho())));
}

QString RestauracaoCopia::CaminhoExtraido(const QString& nome) const { return m_extracao.Pasta().Caminho(nome); }

bool RestauracaoCopia::HaPendente() {
  for (const PastaTrabalho& pasta : PastaTrabalho::Deixadas(PastaSegura(Pastas::temp()), kPrefixoExtracao))
    if (pasta.Pasta().Existe(kPlano)) return true;
  return false;
}

void RestauracaoCopia::DefineParada(std::function<void(int)> parada) { Parada() = std::move(parada); }

bool RestauracaoCopia::GravaPlano(const PastaSegura& pasta, const Plano& plano, QString* erro) {
  const QString caminho = pasta.Caminho(kPlano);
  ArquivoTexto arquivo;
  bool ok = arquivo.criaEscrita(caminho) && arquivo.gravaLinha(kCabecalhoPlano);
  for (const Passo& p : plano.passos) ok = ok && arquivo.gravaLinha(p.Texto());
  ok = ok && arquivo.fecha();
  QString motivo = arquivo.erro();
  // On the disk, and under its name in a folder that is itself on the disk, before the first file
  // is replaced: a power cut afterwards finds it.
  ok = ok && Durabilidade::SincronizaArquivo(caminho, &motivo) && Durabilidade::SincronizaPasta(pasta, &motivo) &&
       Durabilidade::SincronizaPasta(PastaSegura::PastaDe(pasta.Caminho()), &motivo);
  if (!ok && erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(Nativo(caminho), motivo);
  return ok;
}

bool RestauracaoCopia::RemovePlano(const PastaSegura& pasta, QString* erro) {
  QString motivo;
  if (Durabilidade::RemoveMarca(pasta, kPlano, &motivo)) return true;
  if (erro) *erro = motivo;
  return false;
}

std::optional<RestauracaoCopia::Plano> RestauracaoCopia::LePlano(const PastaSegura& pasta, const QString& nome,
                                                                   bool compartilhada, QString* motivo) {
  const auto recusa = [motivo](const QString& texto) -> std::optional<Plano> {
    *motivo = texto;
    return std::nullopt;
  };
  // Never read through a link, nor from another name of a file, nor from a pipe.
  const AberturaSegura::Abertura aberto = pasta.Abre(nome, O_RDONLY);
  if (!aberto.aberto()) return recusa(aberto.Texto());
  // Whose it is, as the descriptor read says; beside the data, one that others may change could
  // hold anything.
  struct stat info {};
  if (::fstat(aberto.arquivo.fd(), &info) != 0) return recusa(ErroSistema::Motivo(errno));
  if (!Confianca::DoUsuario(info))
    return recusa(QStringLiteral("ele pertence ao usuário %1").arg(Confianca::NomeUsuario(info.st_uid)));
  if (compartilhada && !Confianca::SoDoUsuario(info)) return recusa(QStringLiteral("outros usuários podem alterá-lo"));
  if (info.st_size > kMaximoPlano) return recusa(QStringLiteral("ele não é um plano deste programa"));
  QFile arquivo;
  if (!arquivo.open(aberto.arquivo.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
    return recusa(QStringLiteral("não foi possível lê-lo: ") + ErroSistema::MotivoArquivo(arquivo, 0));
  static const QRegularExpression extracao(u'^' + QRegularExpression::escape(QStringLiteral("PASTA|") + kPrefixoExtracao) +
                                           QStringLiteral("[A-Za-z0-9]+$"));
  Plano plano;
  bool cabecalho = false;
  while (!arquivo.atEnd()) {
    errno = 0;
    QByteArray bytes = arquivo.readLine(ArquivoTexto::kLimiteLinha);
    if (bytes.isEmpty() && arquivo.error() != QFileDevice::NoError)
      return recusa(QStringLiteral("não foi possível lê-lo: ") + ErroSistema::MotivoArquivo(arquivo, errno));
    while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
    const QString linha = QString::fromLatin1(bytes);
    if (!cabecalho) {
      if (linha != kCabecalhoPlano) break;
      cabecalho = true;
      continue;
    }
    if (linha.isEmpty()) continue;
    if (extracao.match(linha).hasMatch() && plano.passos.empty() && plano.extracao.isEmpty()) {
      plano.extracao = linha.section(u'|', 1);
      continue;
    }
    const std::optional<Passo> passo = Passo::DoTexto(linha);
    if (!passo) return recusa(QStringLiteral("ele não é um plano deste programa"));
    plano.passos.push_back(*passo);
  }
  if (!cabecalho) return recusa(QStringLiteral("ele não é um plano deste programa"));
  return plano;
}

QString RestauracaoCopia::TomaPlanoAntigo() {
  const PastaSegura dados(Pastas::dados());
  const std::optional<struct stat> info = dados.Estado(kPlano);
  if (!info) return {};
  const QString caminho = Nativo(Dados(kPlano));
  // Another user's: theirs to complete, never followed here and never in the way of a restore.
  if (!Confianca::DoUsuario(*info))
    return QStringLiteral("O arquivo %1, plano de uma restauração de cópia de segurança interrompida, pertence ao usuário %2 "
                          "e não foi seguido: só esse usuário pode concluir a restauração, iniciando o programa. Se ela não "
                          "for mais necessária, peça ao usuário %2 ou ao administrador do computador que exclua o arquivo.")
        .arg(caminho, Confianca::NomeUsuario(info->st_uid));
  // The user's own, left by the last version when a restore was cut short: it promised to complete
  // it at the next start, and until then the index and the databases it lists stay apart. Only the
  // user could have written it, and only the user's own folder holds what it moves: it goes into
  // that folder and is completed as a plan of this version.
  QString motivo;
  std::optional<Plano> plano = LePlano(dados, kPlano, true, &motivo);
  if (plano && plano->extracao.isEmpty()) {
    plano.reset();
    motivo = QStringLiteral("ele não indica a pasta dos arquivos extraídos");
  }
  if (plano) {
    const PastaSegura temp(Pastas::temp(), AberturaSegura::Criacao::SeFaltar);
    PastaTrabalho destino;
    const std::optional<struct stat> pasta = temp.Estado(plano->extracao);
    if (!pasta) {
      // Its files all moved already, and the folder gone: the plan is done again in a new one.
      destino = PastaTrabalho::Cria(temp, kPrefixoExtracao);
    } else if (!S_ISDIR(pasta->st_mode) || !Confianca::DoUsuario(*pasta)) {
      motivo = QStringLiteral("a pasta %1 dos arquivos extraídos pertence ao usuário %2")
                   .arg(Nativo(temp.Caminho(plano->extracao)), Confianca::NomeUsuario(pasta->st_uid));
    } else {
      destino = PastaTrabalho::Deixada(temp, plano->extracao);
      if (!destino.Aberta())
        motivo = QStringLiteral("a pasta %1 dos arquivos extraídos pode ser alterada por outros usuários ou está em uso")
                     .arg(Nativo(temp.Caminho(plano->extracao)));
    }
    if (destino.Aberta()) {
      const QByteArray nome = QFile::encodeName(kPlano);
      if (::renameat2(dados.Descritor(), nome.constData(), destino.Pasta().Descritor(), nome.constData(),
                      RENAME_NOREPLACE) == 0) {
        // Found there after a power cut too; the folder is let go for the start to take it up.
        Durabilidade::SincronizaPasta(destino.Pasta());
        Durabilidade::SincronizaPasta(dados);
        return {};
      }
      motivo = ErroSistema::Motivo(errno);
      if (!pasta) destino.Remove(temp);
    }
  }
  // Set aside under another name, so that the next start does not meet it again; an earlier one of
  // the user's gives way, another user's stays, and keeps this one under its name.
  const QString recusado = kPlano + QStringLiteral(".recusado");
  const QString inicio =
      QStringLiteral("O plano de uma restauração de cópia de segurança interrompida, %1, não foi seguido: %2.").arg(caminho, motivo);
  const std::optional<struct stat> antes = dados.Estado(recusado);
  // Another user's under that name is not even tried: a rename onto it would act on their record.
  if (antes && !Confianca::DoUsuario(*antes))
    return inicio + QStringLiteral(" Ele continua com esse nome, pois não pôde ser guardado com outro: o arquivo %1 pertence "
                                   "ao usuário %2. Peça ao usuário %2 ou ao administrador do computador que exclua esse "
                                   "arquivo, ou exclua o plano, se a restauração não for mais necessária.")
                        .arg(Nativo(Dados(recusado)), Confianca::NomeUsuario(antes->st_uid));
  if (antes && !S_ISDIR(antes->st_mode)) dados.Remove(recusado);
  const QByteArray de = QFile::encodeName(kPlano);
  const QByteArray para = QFile::encodeName(recusado);
  if (::renameat2(dados.Descritor(), de.constData(), dados.Descritor(), para.constData(), RENAME_NOREPLACE) == 0)
    return inicio + QStringLiteral(" Ele foi guardado em %1.").arg(Nativo(Dados(recusado)));
  return inicio + QStringLiteral(" Ele continua com esse nome, pois não pôde ser guardado com outro: %1.")
                      .arg(ErroSistema::Motivo(errno));
}

RestauracaoCopia::Conclusao RestauracaoCopia::CompletaPendentes() {
  Conclusao c;
  if (const QString aviso = TomaPlanoAntigo(); !aviso.isEmpty()) c.avisos << aviso;
  const PastaSegura temp(Pastas::temp());
  if (!temp.Aberta()) return c;
  for (PastaTrabalho& pasta : PastaTrabalho::Deixadas(temp, kPrefixoExtracao)) {
    // An extraction cut short: nothing of the data folder was changed.
    if (!pasta.Pasta().Existe(kPlano)) {
      pasta.Remove(temp);
      continue;
    }
    QString motivo;
    const std::optional<Plano> plano = LePlano(pasta.Pasta(), kPlano, false, &motivo);
    if (!plano) {
      // Set aside with what it holds, out of the way of the next start and restore.
      const QString antes = Nativo(pasta.Caminho());
      const QString recusada = pasta.Nome() + kSufixoRecusada;
      QString erro;
      const QString inicio =
          QStringLiteral("O plano da restauração de cópia de segurança interrompida na pasta %1 não foi seguido: %2.").arg(antes, motivo);
      c.avisos << (pasta.Renomeia(temp, recusada, &erro)
                       ? inicio + QStringLiteral(" A pasta foi guardada como %1.").arg(Nativo(temp.Caminho(recusada)))
                       : inicio + QStringLiteral(" A pasta continua com esse nome, pois não pôde ser guardada com outro: %1.").arg(erro));
      continue;
    }
    c.havia = true;
    CopiaSeguranca::LiberaConexoes();
    const Resultado r = Executa(pasta, *plano, true);
    if (!r.ok) {
      c.concluida = false;
      c.erros << r.mensagem;
    }
  }
  return c;
}

RestauracaoCopia::Resultado RestauracaoCopia::Executa(PastaTrabalho& pasta, const Plano& plano, bool retomada,
                                                      const std::function<void()>& movido) {
  const PastaSegura& extraidos = pasta.Pasta();
  // Before the first file is replaced a failure leaves everything as it was, and the plan goes;
  // after it the plan stays, to be completed.
  QString erro;
  if (!retomada && !GravaPlano(extraidos, plano, &erro)) {
    RemovePlano(extraidos);
    return {1, false, erro};
  }
  bool alterou = retomada;
  auto falha = [&](const QString& mensagem) -> Resultado {
    if (!alterou) {
      RemovePlano(extraidos);
      return {1, false, mensagem};
    }
    return {1, false, mensagem + kConcluiNoInicio};
  };
  const PastaSegura dados(Pastas::dados());
  QStringList restantes;
  bool semIndice = false;
  for (size_t i = 0; i < plano.passos.size(); ++i) {
    Para(int(i));
    const Passo& p = plano.passos[i];
    switch (p.tipo) {
      case Passo::Tipo::Move:
        if (extraidos.Existe(p.origem)) {
          // What an import that died kept of the database it replaces would otherwise come back.
          if (!ImportacaoInacabada::Abandona(Dados(p.destino), erro)) return falha(erro);
          if (!Substitui(extraidos, p.origem, dados, p.destino, &erro)) return falha(erro);
        } else if (!dados.Existe(p.destino)) {
          return falha(QStringLiteral("O banco de dados %1 não foi encontrado na cópia de segurança extraída.").arg(p.origem));
        }
        if (movido) movido();
        break;
      case Passo::Tipo::Indice:
        // An index that cannot be replaced takes the archive index's rows instead.
        if (extraidos.Existe(p.origem) && !Substitui(extraidos, p.origem, dados, p.destino, &erro)) {
          QString copia;
          if (!CopiaLinhasIndice(extraidos.Caminho(p.origem), Dados(p.destino), &copia)) return falha(erro + u'\n' + copia);
        }
        if (movido) movido();
        break;
      case Passo::Tipo::Apaga:
        if (!ImportacaoInacabada::Abandona(Dados(p.destino), erro) || !dados.Remove(p.destino))
          restantes << p.destino;
        break;
      case Passo::Tipo::Registra:
        // The database stays: the start offers to list what the index does not.
        semIndice = !Registra(dados, p.destino);
        break;
    }
    alterou = true;
  }
  Para(int(plano.passos.size()));
  // What the engine wrote into the index (its rows copied, a declaration listed) is on the disk
  // before the plan that would redo it goes.
  if (dados.Existe(NomesCopia::kIndice) && !Durabilidade::SincronizaArquivo(Dados(NomesCopia::kIndice), &erro))
    return falha(QStringLiteral("Não foi possível gravar no disco o arquivo %1: %2")
                     .arg(Nativo(Dados(NomesCopia::kIndice)), erro));
  if (!RemovePlano(extraidos, &erro) && extraidos.Existe(kPlano))
    return {1, false,
            QStringLiteral("A cópia de segurança foi restaurada, mas não foi possível excluir o arquivo %1: %2")
                .arg(Nativo(extraidos.Caminho(kPlano)), erro)};
  // Done: the folder goes with what the plan left in it.
  pasta.Remove(PastaSegura(PastaSegura::PastaDe(pasta.Caminho())));
  if (semIndice)
    return {1, false, QStringLiteral("O banco de dados foi restaurado, mas não foi possível incluí-lo no índice de declarações.")};
  if (!restantes.isEmpty())
    return {1, false,
            QStringLiteral("A cópia de segurança foi restaurada, mas não foi possível excluir: %1.").arg(restantes.join(QStringLiteral(", ")))};
  return {1, true, {}};
}

RestauracaoCopia::Resultado RestauracaoCopia::Falha(const QString& mensagem) {
  Limpa();
  return {1, false, mensagem};
}

RestauracaoCopia::Resultado RestauracaoCopia::Extrai(const QString& arquivo, const compressao::Progresso& progresso) {
  m_extraidos.clear();
  m_bancosIndice.clear();
  m_indiceExtraido.clear();
  m_banco.clear();
  m_quantidadeArquivo = m_anoArquivo = 0;

  // A restore cut short is completed first: its folder still holds what it has to put in place.
  if (const Conclusao pendentes = CompletaPendentes(); !pendentes.concluida)
    return {1, false, pendentes.erros.join(u'\n')};

  // What the archive names is looked at before anything is written.
  if (!m_descompressor.Le(arquivo)) return {0, false, m_descompressor.Erro()};
  // Read whole but not restorable: the restore's failure, as one found after the extraction.
  if (m_tipo == Tipo::Declaracao && m_descompressor.Entradas().size() != 1)
    return Falha(QStringLiteral("A cópia de segurança de uma declaração deve conter um único banco de dados."));
  QStringList nomes;
  for (const compressao::Entrada& e : m_descompressor.Entradas()) {
    const bool indice = NomesCopia::EhNomeIndice(e.nome);
    if (!NomesCopia::EhNomeBancoDeclaracao(e.nome) && !(indice && m_tipo == Tipo::Base))
      return {0, false,
              QStringLiteral("A cópia de segurança contém um arquivo que não é banco de dados de declaração: %1.").arg(e.nome)};
    if (indice) m_indiceExtraido = e.nome;
    nomes << e.nome;
  }
  if (m_tipo == Tipo::Base && m_indiceExtraido.isEmpty())
    return {0, false, QStringLiteral("A cópia de segurança não contém o índice de declarações (%1).").arg(NomesCopia::kIndice)};

  const QString temp = Nativo(Pastas::temp());
  const PastaSegura pastaTemp(Pastas::temp(), AberturaSegura::Criacao::SeFaltar);
  if (!pastaTemp.Aberta())
    return {0, false, QStringLiteral("Não foi possível criar a pasta %1: %2").arg(temp, pastaTemp.Situacao().Explicacao())};
  // What this object extracted before goes first.
  Limpa();
  m_extracao = PastaTrabalho::Cria(pastaTemp, kPrefixoExtracao);
  if (!m_extracao.Aberta())
    return {0, false,
            QStringLiteral("Não foi possível criar uma pasta em %1: %2").arg(temp, m_extracao.Situacao().Explicacao())};
  const compressao::Resultado r = m_descompressor.Descomprimir(arquivo, m_extracao.Pasta(), progresso);
  if (r != compressao::Concluido) {
    Limpa();
    return {r, false, m_descompressor.Erro()};
  }
  m_extraidos = nomes;
  return m_tipo == Tipo::Base ? ConfereBase() : ConfereDeclaracao();
}

RestauracaoCopia::Resultado RestauracaoCopia::ConfereBase() {
  try {
    bd::Conexao conexao(CaminhoExtraido(m_indiceExtraido));
    conexao.conecta();
    bd::Transacao transacao(conexao, kParametros);
    bd::Consulta versao(transacao, QStringLiteral("SELECT ANO FROM VERSAO"));
    versao.abre();
    m_anoArquivo = versao.eof() ? 0 : versao.campo(1).inteiro();
    if (m_anoArquivo != kAnoPrograma)
      return Falha(QStringLiteral("A cópia de segurança não foi gravada por este programa: seus dados são de outro ano."));
    bd::Consulta linhas(transacao, QStringLiteral("SELECT ARQUIVO FROM TOLVS ORDER BY IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
    for (linhas.abre(); !linhas.eof(); linhas.proximo()) m_bancosIndice << linhas.campo(1).texto().trimmed();
    transacao.commit();
  } catch (const bd::ErroBanco& e) {
    return Falha(QStringLiteral("Não foi possível ler o índice da cópia de segurança: %1").arg(e.mensagem()));
  }
  m_quantidadeArquivo = int(m_bancosIndice.size());
  for (const QString& nome : m_bancosIndice) {
    if (!NomesCopia::EhNomeBancoDeclaracao(nome))
      return Falha(QStringLiteral("O índice da cópia de segurança contém um nome de arquivo não permitido: \"%1\".").arg(nome));
    if (Extraido(m_extraidos, nome).isEmpty())
      return Falha(QStringLiteral("A cópia de segurança não contém o banco de dados %1, listado no seu índice.").arg(nome));
    if (m_bancosIndice.count(nome) > 1)
      return Falha(QStringLiteral("O índice da cópia de segurança lista o banco de dados %1 mais de uma vez.").arg(nome));
  }
  return {1, true, {}};
}

RestauracaoCopia::Resultado RestauracaoCopia::ConfereDeclaracao() {
  m_banco = m_extraidos.value(0);
  m_erros = std::make_unique<TErros>(false);
  if (m_tolv) m_tolv->LiberaItens();
  m_tolv = std::make_unique<TTolv>();
  m_tolv->SetErros(m_erros.get());
  // The reader looks inside the data folder: TEMP is one of its folders.
  const QString relativo = NomeTemp() + u'/' + m_extracao.Nome() + u'/' + m_banco;
  TColecaoTolv::Cabecalho lido = TColecaoTolv::Cabecalho::Incompativel;
  try {
    lido = TColecaoTolv::LeCabecalhoBanco(relativo, *m_tolv);
  } catch (const std::exception& e) {
    return Falha(QStringLiteral("Não foi possível ler a declaração da cópia de segurança: %1").arg(QString::fromLocal8Bit(e.what())));
  }
  if (lido == TColecaoTolv::Cabecalho::Incompativel)
    return Falha(QStringLiteral("A cópia de segurança não é de uma declaração deste programa."));
  if (lido == TColecaoTolv::Cabecalho::Ilegivel)
    return Falha(QStringLiteral("Não foi possível ler o banco de dados %1 da cópia de segurança.").arg(m_banco));
  if (lido == TColecaoTolv::Cabecalho::SemDeclaracao)
    return Falha(QStringLiteral("A cópia de segurança não contém uma declaração identificável."));
  const QString proprio = m_tolv->GetNomeBancoDeclaracao();
  if (proprio.compare(m_banco, Qt::CaseInsensitive) != 0)
    return Falha(QStringLiteral("O banco de dados %1 da cópia de segurança contém a declaração de outro declarante ou ano.")
                     .arg(m_banco));
  m_tolv->SetArquivo(proprio);
  m_tolv->SetTolvDK(QString());
  return {1, true, {}};
}

RestauracaoCopia::Resultado RestauracaoCopia::RestauraBase(const std::function<void()>& passo) {
  if (m_tipo != Tipo::Base || m_indiceExtraido.isEmpty()) return Falha(QStringLiteral("Nada foi extraído."));
  CopiaSeguranca::LiberaConexoes();
  const PastaSegura dados(Pastas::dados());
  QStringList sobras;
  for (const QString& nome : dados.Nomes())
    if (EhSobra(nome) && !m_bancosIndice.contains(nome))
      if (const std::optional<struct stat> info = dados.Estado(nome); info && !S_ISDIR(info->st_mode)) sobras << nome;
  QStringList alvos = m_bancosIndice;
  alvos << NomesCopia::kIndice << sobras;
  for (const QString& nome : alvos)
    if (bd::Conexao::arquivoEmUso(Dados(nome)))
      return Falha(QStringLiteral("O banco de dados %1 está em uso; a cópia de segurança não foi restaurada.").arg(nome));

  Plano plano;
  for (const QString& nome : m_bancosIndice)
    plano.passos.push_back({Passo::Tipo::Move, Extraido(m_extraidos, nome), nome});
  plano.passos.push_back({Passo::Tipo::Indice, m_indiceExtraido, NomesCopia::kIndice});
  for (const QString& nome : sobras) plano.passos.push_back({Passo::Tipo::Apaga, {}, nome});
  return Executa(m_extracao, plano, false, passo);
}

RestauracaoCopia::Resultado RestauracaoCopia::RestauraDeclaracao() {
  if (m_tipo != Tipo::Declaracao || !m_tolv) return Falha(QStringLiteral("Nada foi extraído."));
  if (FalhasBanco::Indice()) return Falha(QStringLiteral("O índice de declarações não está disponível."));
  {
    TColecaoTolv indice;
    if (FalhasBanco::Indice()) return Falha(QStringLiteral("O índice de declarações não está disponível."));
    TContribuinte& declarante = m_tolv->GetContribuinte();
    const QString ano = m_tolv->GetAnoCalendario();
    if (declarante.GetTipo() == kNiCnpj && indice.ConflitoEstabelecimento(declarante.GetBase(), ano)) {
      Limpa();
      return {kConflito, false,
              TErro::FormataMensagem(Mensagens::kCopiaDeOutroEstabelecimento,
                                     TNiContribuinte::FormataNi(declarante.GetNiDigitos()) + u';' + ano)};
    }
  }
  CopiaSeguranca::LiberaBancoDeclaracao();
  const QString nome = m_tolv->GetArquivo();
  if (bd::Conexao::arquivoEmUso(Dados(nome)))
    return Falha(QStringLiteral("O banco de dados %1 está em uso; a cópia de segurança não foi restaurada.").arg(nome));
  return Executa(m_extracao, {{}, {{Passo::Tipo::Move, m_banco, nome}, {Passo::Tipo::Registra, {}, nome}}}, false);
}

bool RestauracaoCopia::CopiaLinhasIndice(const QString& origem, const QString& destino, QString* erro) {
  try {
    bd::Conexao de(origem);
    de.conecta();
    bd::Conexao para(destino);
    para.conecta();
    bd::Transacao leitura(de, kParametros);
    bd::Transacao escrita(para, kParametros);
    bd::Consulta(escrita, QStringLiteral("DELETE FROM TOLVS")).executa();
    bd::Consulta(escrita, QStringLiteral("DELETE FROM RESPONSAVEIS")).executa();
    CopiaTabela(leitura, escrita, LinhaTolvs::kTolvsIndice);
    CopiaTabela(leitura, escrita, LinhaTolvs::kResponsaveis);
    // What ends the header commits the archive's databases may hold cut in two.
    ConfirmacaoDupla::CopiaMarcas(leitura, para, escrita);
    // New declarations take their keys from the generator: past every copied key.
    bd::Consulta maior(escrita, QStringLiteral("SELECT COALESCE(MAX(TOLV_DK), 0) - GEN_ID(GEN_TOLV_DK, 0) FROM TOLVS"));
    maior.abre();
    const int64_t falta = maior.campo(1).inteiro64();
    maior.fecha();
    if (falta > 0) {
      bd::Consulta avanca(escrita, QStringLiteral("SELECT GEN_ID(GEN_TOLV_DK, CAST(:PASSO AS BIGINT)) FROM RDB$DATABASE"));
      avanca.param(QStringLiteral("PASSO"), qint64(falta));
      avanca.abre();
    }
    escrita.commit();
    leitura.commit();
    return true;
  } catch (const bd::ErroBanco& e) {
    if (erro) *erro = QStringLiteral("Não foi possível copiar o índice de declarações: %1").arg(e.mensagem());
    return false;
  }
}

RestauracaoCopia::Conclusao CompletaRestauracaoPendente() {
  RestauracaoCopia::Conclusao c = RestauracaoCopia::CompletaPendentes();
  if (c.havia) FalhasBanco::Limpa();
  return c;
}
