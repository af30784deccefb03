#include "copia/ReparoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "copia/NomesCopia.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/CopiaDescritor.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {

constexpr int kBuffersRestauracao = 500;
constexpr int kEsperaSaida = 50;  // ms between two looks at the window while a tool runs
// The folder of a run's own in the data folder.
const QString kPrefixoTrabalho = QStringLiteral(".reparo-");
const QString kExtensaoOriginal = QStringLiteral(".ORI");

QString TrocaExtensao(const QString& caminho, const QString& extensao) {
  const qsizetype barra = caminho.lastIndexOf(u'/');
  const qsizetype ponto = caminho.lastIndexOf(u'.');
  return (ponto > barra ? caminho.left(ponto) : caminho) + extensao;
}

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// Why the database cannot be written in its place (a read-only disk or mount, a file or folder
// the system keeps unchanged, one the user may not write), as the system names it; empty when it
// can. The repair mends the file, puts its work files beside it and renames one over it.
QString RecusaGravacao(const QString& banco) {
  const QString pasta = QFileInfo(banco).absolutePath();
  // From the folder's descriptor: any user of a shared install may put a link on the way.
  const PastaSegura aberta(pasta);
  errno = aberta.Aberta() ? 0 : aberta.Situacao().codigo;
  if (!aberta.Aberta() ||
      ::faccessat(aberta.Descritor(), QFile::encodeName(PastaSegura::NomeDe(banco)).constData(), W_OK, 0) != 0)
    return QStringLiteral("O banco de dados %1 não pode ser verificado, pois não pode ser gravado: %2.")
        .arg(Nativo(banco), ErroSistema::Motivo(errno));
  errno = 0;
  if (::faccessat(aberta.Descritor(), ".", W_OK | X_OK, 0) != 0)
    return QStringLiteral("O banco de dados %1 não pode ser verificado, pois a pasta %2 não pode ser gravada: %3.")
        .arg(Nativo(banco), Nativo(pasta), ErroSistema::Motivo(errno));
  return {};
}

// A line of the engine's validation summary ("Number of data page errors: 1") in the user's words.
QString TraduzAchado(const QString& achado) {
  static const QRegularExpression padrao(QStringLiteral("^Number of (.+) (errors|warnings): *(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QHash<QString, QString> partes = {
      {QStringLiteral("record level"), QStringLiteral("registros")},
      {QStringLiteral("blob page"), QStringLiteral("páginas de textos longos")},
      {QStringLiteral("data page"), QStringLiteral("páginas de dados")},
      {QStringLiteral("index page"), QStringLiteral("páginas de índices")},
      {QStringLiteral("pointer page"), QStringLiteral("páginas de ponteiros")},
      {QStringLiteral("transaction page"), QStringLiteral("páginas de transações")},
      {QStringLiteral("database page"), QStringLiteral("páginas do banco de dados")}};
  const QRegularExpressionMatch m = padrao.match(achado);
  const auto parte = partes.constFind(m.captured(1).toLower());
  if (!m.hasMatch() || parte == partes.constEnd()) return achado;
  const bool erros = m.captured(2).compare(QStringLiteral("errors"), Qt::CaseInsensitive) == 0;
  return QStringLiteral("%1 em %2: %3").arg(erros ? QStringLiteral("erros") : QStringLiteral("avisos"), *parte, m.captured(3));
}

// The copy of a declaration's original as the repair names it, whole: "<declaration>.ORI".
bool EhCopiaOriginal(const QString& nome) {
  return nome.endsWith(kExtensaoOriginal) &&
         NomesCopia::EhNomeBancoDeclaracao(nome.chopped(kExtensaoOriginal.size()) + QStringLiteral(".FDB"));
}

// That copy half-made under the working name an earlier version gave it beside the data.
bool EhMeiaCopia(const QString& nome) {
  static const QRegularExpression padrao(QStringLiteral("^(.+\\.ORI)\\.[A-Za-z0-9]{6}$"));
  const QRegularExpressionMatch m = padrao.match(nome);
  return m.hasMatch() && EhCopiaOriginal(m.captured(1));
}

// What the user is told of a whole copy of an original a repair cut short left.
QString AvisoCopiaOriginal(const QString& copia, const QString& banco, bool impedeVerificacao) {
  QString texto =
      QStringLiteral("Foi encontrada a cópia %1 do banco de dados %2, guardada por uma verificação de consistência que "
                     "foi interrompida, com o banco de dados como ele estava antes da verificação. Se a declaração não "
                     "abrir ou estiver incompleta, feche o programa e substitua o banco de dados por essa cópia; se "
                     "estiver correta, apague a cópia ou guarde-a em outra pasta.")
          .arg(Nativo(copia), Nativo(banco));
  if (impedeVerificacao) texto += QStringLiteral(" Enquanto ela estiver lá, este banco de dados não pode ser verificado novamente.");
  return texto;
}

// The system's reason when a tool stopped because the disk filled: its words for the two codes, in
// the language of the messages it was started with or in the system's own; 0 when it was another.
int DiscoCheio(const QStringList& saida) {
  const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
  std::vector<std::pair<int, QString>> textos;
  for (const int codigo : {ENOSPC, EDQUOT}) {
    textos.emplace_back(codigo, QString::fromLocal8Bit(std::strerror(codigo)));
    if (c != locale_t(0)) textos.emplace_back(codigo, QString::fromLocal8Bit(::strerror_l(codigo, c)));
  }
  if (c != locale_t(0)) ::freelocale(c);
  for (const QString& linha : saida)
    for (const auto& [codigo, texto] : textos)
      if (linha.contains(texto, Qt::CaseInsensitive)) return codigo;
  return 0;
}

}  // namespace

ReparoBanco::ReparoBanco(const QString& pastaDados, const QString& arquivo)
    : m_arquivo(arquivo.trimmed()),
      m_banco(pastaDados + u'/' + m_arquivo),
      m_nomeOriginal(PastaSegura::NomeDe(TrocaExtensao(m_banco, kExtensaoOriginal))),
      m_substitui([this](const QString& origem, const QString& destino, QString* erro) {
        return Coloca(origem, destino, erro);
      }) {}

ReparoBanco::Fim ReparoBanco::Executa(const Registro& registro, const Pausa& pausa) {
  m_registro = registro;
  m_mensagem.clear();
  m_guardado = false;
  // The path as it is: on this file system another letter case names another file.
  registro(QStringLiteral("ARQUIVO: ") + Nativo(m_banco));
  // The index names the file: anything but a declaration database's bare name stays untouched.
  if (!NomesCopia::EhNomeBancoDeclaracao(m_arquivo)) {
    m_mensagem = QStringLiteral("O índice não aponta um banco de dados de declaração válido: \"%1\".").arg(m_arquivo);
    registro(QStringLiteral("   ... ") + m_mensagem);
    return Fim::Falhou;
  }
  // From the validation on, a failure is told as the repair that could not be made.
  bool trabalhando = false;
  try {
    Confere();
    // The copy of the original is part of the validation's step, as the log tells it.
    registro(QStringLiteral("Iniciando Validação"));
    trabalhando = true;
    Trabalha(pausa);
  } catch (const Parada&) {
    registro(QStringLiteral("   ... restauração cancelada !"));
    Desfaz();
    return Fim::Parado;
  } catch (const bd::ErroBanco& e) {
    m_mensagem = trabalhando ? FalhaOperacao(QStringLiteral("Não foi possível concluir a verificação de consistência do "
                                                            "banco de dados %1.")
                                                 .arg(Nativo(m_banco)),
                                             e.mensagem())
                             : e.mensagem();
    registro(QStringLiteral("   ... ") + m_mensagem);
    Desfaz();
    return Fim::Falhou;
  }
  return Conclui();
}

void ReparoBanco::Confere() {
  m_dados = PastaSegura(PastaSegura::PastaDe(m_banco));
  if (!m_dados.Aberta())
    throw bd::ErroBanco(QStringLiteral("O banco de dados %1 não pode ser verificado: %2")
                            .arg(Nativo(m_banco), m_dados.Situacao().Explicacao()));
  // Anything but the plain file of one name (a link, a folder, a pipe, another name of a file)
  // is not what the index lists: the tools would work on what it leads to.
  if (const AberturaSegura::Abertura a = m_dados.Confere(m_arquivo); a.recusado)
    throw bd::ErroBanco(QStringLiteral("O banco de dados %1 não pode ser verificado: %2. Nada foi alterado; peça ao "
                                       "administrador do computador que verifique o arquivo.")
                            .arg(Nativo(m_banco), a.motivo));
  if (bd::Conexao::arquivoEmUso(m_banco))
    throw bd::ErroBanco(QStringLiteral("O banco de dados %1 está aberto pelo programa e não pode ser verificado.").arg(Nativo(m_banco)));
  // What an import that died left goes back first: the repair works on the declaration as it was.
  if (const QString recusa = ImportacaoInacabada::LiberaUso(m_banco); !recusa.isEmpty()) throw bd::ErroBanco(recusa);
  const QString guardada = m_dados.Caminho(m_nomeOriginal);
  if (const std::optional<struct stat> copia = m_dados.Estado(m_nomeOriginal)) {
    if (!Confianca::DoUsuario(*copia)) {
      // Another user's, under the name of the copy: never used, and never in the way.
      m_registro(QStringLiteral("   O arquivo %1 pertence ao usuário %2 e não foi usado. Se ele não for mais necessário, "
                                "peça ao usuário %2 ou ao administrador do computador que o exclua.")
                     .arg(Nativo(guardada), Confianca::NomeUsuario(copia->st_uid)));
    } else if (const AberturaSegura::Abertura a = m_dados.Confere(m_nomeOriginal); a.recusado) {
      // Planted under the copy's name (a link, a folder, a pipe): the name is the user's to clear.
      throw bd::ErroBanco(QStringLiteral("Não foi possível guardar a cópia %1 do banco de dados: %2")
                              .arg(Nativo(guardada), a.Explicacao()));
    } else {
      // Left by a repair that never ended: it may be the only sound copy there is.
      throw bd::ErroBanco(QStringLiteral("Foi encontrada a cópia %1, deixada por uma verificação de consistência "
                                         "interrompida. Guarde-a em outra pasta, ou apague-a, antes de verificar este "
                                         "banco de dados novamente.")
                              .arg(Nativo(guardada)));
    }
  }
  // A file the engine cannot take as a database is told before anything runs on it.
  if (const QString motivo = bd::Servicos::confereCabecalho(m_banco); !motivo.isEmpty()) throw bd::ErroBanco(motivo);
  // Nor can one be mended that cannot be written: told by the system's reason before anything
  // is copied, not by the tool's refusal and the original that could not be put back.
  if (const QString recusa = RecusaGravacao(m_banco); !recusa.isEmpty()) throw bd::ErroBanco(recusa);
}

void ReparoBanco::Trabalha(const Pausa& pausa) {
  m_trabalho = PastaTrabalho::Cria(m_dados, kPrefixoTrabalho);
  if (!m_trabalho.Aberta())
    throw bd::ErroBanco(QStringLiteral("Não foi possível criar uma pasta de trabalho em %1: %2")
                            .arg(Nativo(m_dados.Caminho()), m_trabalho.Situacao().Texto()));
  const PastaSegura& pasta = m_trabalho.Pasta();
  const QString copia = PastaSegura::NomeDe(TrocaExtensao(m_banco, QStringLiteral(".GBK")));
  const QString novo = PastaSegura::NomeDe(TrocaExtensao(m_banco, QStringLiteral(".FBK")));
  m_original = pasta.Caminho(m_nomeOriginal);
  m_copia = pasta.Caminho(copia);
  m_novo = pasta.Caminho(novo);
  GuardaOriginal(pausa);
  // A header's commit that a stop cut in two holds its rows in limbo, where the copy cannot read
  // them: it is ended first as the index decided (the original kept puts back the file as it
  // was). A database that cannot be attached is left to the tools.
  ConfirmacaoDupla::Encerra(m_banco);
  m_registro(QStringLiteral("   procurando registros corrompidos ..."));
  RegistraAchados(Roda(bd::Servicos::consertaBanco(m_banco), pausa));
  m_registro(QStringLiteral("   validando estrutura de páginas ..."));
  RegistraAchados(Roda(bd::Servicos::validaBanco(m_banco), pausa));
  m_registro(QStringLiteral("Iniciando Cópia"));
  const AberturaSegura::Abertura gbk = pasta.Abre(copia, O_RDWR, AberturaSegura::Criacao::Sempre, 0600);
  if (!gbk.aberto()) throw bd::ErroBanco(QStringLiteral("Não foi possível criar %1: %2").arg(Nativo(m_copia), gbk.Texto()));
  Roda(bd::Servicos::copiaBanco(m_banco, gbk.arquivo.fd()), pausa);
  m_registro(QStringLiteral("Iniciando Restauração"));
  struct stat feita {};
  if (::lseek(gbk.arquivo.fd(), 0, SEEK_SET) != 0 || ::fstat(gbk.arquivo.fd(), &feita) != 0)
    throw bd::ErroBanco(QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_copia), ErroSistema::Motivo(errno)));
  Roda(bd::Servicos::restauraBanco(gbk.arquivo.fd(), feita.st_size, m_novo, kBuffersRestauracao), pausa);
  if (!pasta.Existe(novo))
    throw bd::ErroBanco(QStringLiteral("A restauração não criou o banco de dados %1.").arg(Nativo(m_novo)));
}

ReparoBanco::Fim ReparoBanco::Conclui() {
  QString erro;
  if (!m_substitui(m_novo, m_banco, &erro)) {
    m_mensagem = erro.isEmpty() ? QStringLiteral("Não foi possível substituir o arquivo %1.").arg(Nativo(m_banco)) : erro;
    m_registro(QStringLiteral("   ... ") + m_mensagem);
    Desfaz();
    return Fim::Falhou;
  }
  // The repaired database is on the disk (the replacement synchronised it before its rename and
  // its folder after): the original kept until now may go, and then the folder.
  m_registro(QStringLiteral("... concluída !"));
  m_guardado = false;
  QString motivo;
  if (!Durabilidade::RemoveMarca(m_trabalho.Pasta(), m_nomeOriginal, &motivo))
    m_registro(QStringLiteral("   Não foi possível apagar o arquivo %1: %2").arg(Nativo(m_original), motivo));
  RemoveTrabalho();
  return Fim::Concluido;
}

void ReparoBanco::GuardaOriginal(const Pausa& pausa) {
  const auto falha = [this](const QString& motivo) {
    return bd::ErroBanco(QStringLiteral("Não foi possível guardar a cópia do banco de dados %1: %2").arg(Nativo(m_banco), motivo));
  };
  const AberturaSegura::Abertura lido = m_dados.Abre(m_arquivo, O_RDONLY);
  if (!lido.aberto()) throw bd::ErroBanco(QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_banco), lido.Texto()));
  // Named only once whole, in the run's own folder: a copy cut short leaves no file to mistake for
  // the original, and goes with the folder.
  GravacaoSegura saida(m_original);
  // The original's permissions, given to the new file itself and, at the end, to the restored one.
  if (struct stat info {}; ::fstat(lido.arquivo.fd(), &info) == 0) {
    m_modo = info.st_mode & 0777;
    saida.DefineModo(m_modo);
  }
  if (!saida.Abre()) throw falha(saida.Erro());
  // A write cut short (the disk filled up) would keep the part as the original to put back.
  switch (const CopiaDescritor::Resultado r = CopiaDescritor::Copia(lido.arquivo.fd(), saida.Arquivo().handle(), pausa);
          r.falha) {
    case CopiaDescritor::Falha::Nenhuma: break;
    case CopiaDescritor::Falha::Parada: saida.Descarta(); throw Parada{};
    case CopiaDescritor::Falha::Leitura:
      throw bd::ErroBanco(QStringLiteral("Não foi possível ler %1: %2").arg(Nativo(m_banco), r.motivo));
    case CopiaDescritor::Falha::Gravacao: throw falha(r.motivo);
  }
  if (!saida.Confirma()) throw falha(saida.Erro());
  m_guardado = true;
  // The only sound copy there may be once the tools change the database in place: on the disk, and
  // under its name in a folder that is itself on the disk, before they start.
  QString motivo;
  if (!Durabilidade::SincronizaArquivo(m_original, &motivo) || !Durabilidade::SincronizaPasta(m_trabalho.Pasta(), &motivo) ||
      !Durabilidade::SincronizaPasta(m_dados, &motivo))
    throw falha(motivo);
}

QStringList ReparoBanco::Roda(bd::ExecucaoServico servico, const Pausa& pausa) {
  servico.inicia();
  QStringList saida;
  while (!servico.terminou()) {
    if (pausa()) {
      servico.para();
      throw Parada{};
    }
    saida << servico.leLinhas(kEsperaSaida);
  }
  try {
    servico.confereFim();
  } catch (const bd::ErroBanco&) {
    // A disk that filled is told in the user's words, whichever file the tool was writing.
    if (const int codigo = DiscoCheio(servico.saida()); codigo != 0)
      throw bd::ErroBanco(QStringLiteral("Não foi possível gravar no disco da pasta %1: %2")
                              .arg(Nativo(m_dados.Caminho()), ErroSistema::Motivo(codigo)));
    throw;
  }
  return saida;
}

void ReparoBanco::RegistraAchados(const QStringList& saida) {
  const QStringList achados = bd::Servicos::achadosValidacao(saida);
  if (achados.isEmpty()) return;
  m_registro(QStringLiteral("   problemas encontrados:"));
  for (const QString& achado : achados) m_registro(QStringLiteral("      ") + TraduzAchado(achado));
}

void ReparoBanco::Desfaz() {
  if (m_guardado) {
    QString erro;
    if (m_substitui(m_original, m_banco, &erro)) {
      m_guardado = false;
    } else {
      // Said kept only where it is still found.
      GuardaNosDados();
      const QString texto =
          PastaSegura::ExisteArquivo(m_original)
              ? QStringLiteral("O banco de dados original não pôde voltar ao seu lugar e está guardado em %1.")
                    .arg(Nativo(m_original))
              : QStringLiteral("O banco de dados original não pôde voltar ao seu lugar.");
      m_registro(QStringLiteral("   ... ") + erro);
      m_registro(QStringLiteral("   ") + texto);
      m_mensagem = m_mensagem.isEmpty() ? texto : m_mensagem + u'\n' + texto;
    }
  }
  RemoveTrabalho();
}

bool ReparoBanco::GuardaNosDados() {
  if (!m_trabalho.Aberta() || !m_trabalho.Pasta().Existe(m_nomeOriginal)) return false;
  // Never in place of anything: a name taken (another user's file) leaves it where it is, and
  // another user's is not even tried.
  if (m_dados.Existe(m_nomeOriginal)) return false;
  const QByteArray nome = QFile::encodeName(m_nomeOriginal);
  if (::renameat2(m_trabalho.Pasta().Descritor(), nome.constData(), m_dados.Descritor(), nome.constData(),
                  RENAME_NOREPLACE) != 0)
    return false;
  Durabilidade::SincronizaPasta(m_dados);
  m_original = m_dados.Caminho(m_nomeOriginal);
  return true;
}

void ReparoBanco::RemoveTrabalho() {
  if (!m_trabalho.Aberta()) return;
  const PastaSegura& pasta = m_trabalho.Pasta();
  // The original that could go nowhere else keeps the folder, for the next start to tell.
  if (m_guardado && pasta.Existe(m_nomeOriginal)) {
    for (const QString& nome : {PastaSegura::NomeDe(m_copia), PastaSegura::NomeDe(m_novo)}) pasta.Remove(nome);
    m_trabalho.Solta();
    return;
  }
  const QString caminho = m_trabalho.Caminho();
  QString motivo;
  if (!m_trabalho.Remove(m_dados, &motivo))
    m_registro(QStringLiteral("   Não foi possível apagar a pasta %1: %2.").arg(Nativo(caminho), motivo));
}

bool ReparoBanco::Coloca(const QString& origem, const QString& destino, QString* erro) {
  // Only the file the run made (in its own folder: the restored one, or the copy of the original)
  // goes in place, by its descriptor; it takes the database's permissions.
  const bool daPasta = m_trabalho.Aberta() && PastaSegura::PastaDe(origem) == m_trabalho.Caminho();
  const PastaSegura& pasta = daPasta ? m_trabalho.Pasta() : m_dados;
  const QString nome = PastaSegura::NomeDe(origem);
  QString motivo;
  const AberturaSegura::Abertura a = pasta.Abre(nome, O_RDONLY);
  // What stands there, without the remedy: the file to deal with is the run's, not the database.
  if (!a.aberto())
    motivo = a.recusado ? a.motivo : a.Texto();
  else if (!AberturaSegura::DefineModo(a.arquivo.fd(), m_modo))
    motivo = ErroSistema::Motivo(EPERM);
  else if (Durabilidade::Substitui(a.arquivo.fd(), pasta, nome, m_dados, PastaSegura::NomeDe(destino), &motivo))
    return true;
  if (erro) *erro = QStringLiteral("Não foi possível substituir o arquivo %1: %2").arg(Nativo(destino), motivo);
  return false;
}

QStringList ReparoBanco::Deixados(const QString& pastaDados) {
  QStringList avisos;
  const PastaSegura dados(pastaDados);
  if (!dados.Aberta()) return avisos;
  const auto banco = [&dados](const QString& copia) {
    return dados.Caminho(copia.chopped(kExtensaoOriginal.size()) + QStringLiteral(".FDB"));
  };
  for (PastaTrabalho& pasta : PastaTrabalho::Deixadas(dados, kPrefixoTrabalho)) {
    // A whole copy of an original (named so only once whole) may be the only sound one: it is given
    // its name beside the data, or, when that is taken, keeps the folder.
    bool fica = false;
    for (const QString& nome : pasta.Pasta().Nomes()) {
      if (!EhCopiaOriginal(nome)) continue;
      const QByteArray nativo = QFile::encodeName(nome);
      if (!dados.Existe(nome) && ::renameat2(pasta.Pasta().Descritor(), nativo.constData(), dados.Descritor(),
                                             nativo.constData(), RENAME_NOREPLACE) == 0) {
        Durabilidade::SincronizaPasta(dados);
      } else {
        fica = true;
        avisos << AvisoCopiaOriginal(pasta.Pasta().Caminho(nome), banco(nome), false);
      }
    }
    if (!fica) {
      pasta.Remove(dados);
      continue;
    }
    for (const QString& nome : pasta.Pasta().Nomes())
      if (!EhCopiaOriginal(nome) && nome != PastaTrabalho::kTrava) pasta.Pasta().RemovePasta(nome);
  }
  for (const QString& nome : dados.Nomes()) {
    // Only the names of the repair's copies are looked at: the folder's other records are not its own.
    if (!EhMeiaCopia(nome) && !EhCopiaOriginal(nome)) continue;
    const std::optional<struct stat> info = dados.Estado(nome);
    if (!info || !S_ISREG(info->st_mode) || !Confianca::DoUsuario(*info)) continue;
    if (EhMeiaCopia(nome))
      dados.Remove(nome);
    else if (EhCopiaOriginal(nome))
      avisos << AvisoCopiaOriginal(dados.Caminho(nome), banco(nome), true);
  }
  return avisos;
}
